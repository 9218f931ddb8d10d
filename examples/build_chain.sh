#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds a 6502 program all the way to an image file:
#   vokasm (with the assembler) -> linker -> com2vok
#
#   sh build_chain.sh [IMAGE SOURCE...]
#
# Without arguments it builds countdown.vok from the example countdown.asm;
# for the example program of two sources:
#   sh build_chain.sh twofiles.vok twofiles_main.asm twofiles_sound.asm
#
# A source is taken where it lies, as named, or else from this folder; it is
# neither copied nor linked, and nothing is written beside it: everything
# that the chain writes goes into the output folder $WORK (default ./chain),
# the object files included (vokasm -b). Two sources of one name from two
# folders would share an object file there, and are refused. Include files
# are found in the current folder, in the including file's folder, in the
# folders of INCLUDE (relative ones from the current folder) and, for
# dbw.inc, in this folder. (JWasm, UASM and MASM read INCLUDE; unlike -I it
# does not count towards the 123 characters of the assembler command.)
#
# The assembler and the linker are JWasm and JWlink, found on the PATH, or
# the programs that $ASSEMBLER and $LINKER name. $VOKASM_OPTIONS is handed
# to vokasm (-m for the one-line word form); vokasm and com2vok come from
# $BUILD, else from the PATH. The script stops at the first step that
# fails, with a non-zero status.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
WORK=${WORK:-chain}
ASSEMBLER=${ASSEMBLER:-jwasm}
LINKER=${LINKER:-jwlink}
VOKASM_OPTIONS=${VOKASM_OPTIONS:-}

if [ $# -eq 0 ]; then
    set -- countdown.vok countdown.asm
fi
if [ $# -lt 2 ]; then
    echo "usage: build_chain.sh [IMAGE SOURCE...]" >&2
    exit 2
fi
image=$1
shift

fail() {
    echo "build_chain.sh: $*" >&2
    exit 1
}
if [ -n "${BUILD:-}" ]; then
    vokasm=$(cd "$BUILD" && pwd)/vokasm
    com2vok=$(cd "$BUILD" && pwd)/com2vok
else
    vokasm=vokasm
    com2vok=com2vok
fi
for tool in "$vokasm" "$com2vok"; do
    command -v "$tool" >/dev/null 2>&1 ||
        fail "'$tool' cannot be found; install vokasm, or set BUILD to the folder of the built programs"
done
for tool in "$ASSEMBLER" "$LINKER"; do
    command -v "$tool" >/dev/null 2>&1 ||
        fail "'$tool' cannot be found; install JWasm and JWlink, or set ASSEMBLER and LINKER"
done

# The assembler runs in $WORK and the linker too: a program named by a
# relative path is named from here.
absolute() {
    case $1 in
        */*) echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")" ;;
        *) echo "$1" ;;
    esac
}
ASSEMBLER=$(absolute "$ASSEMBLER")
LINKER=$(absolute "$LINKER")

mkdir -p "$WORK" || fail "cannot make $WORK"
WORK=$(cd "$WORK" && pwd)
count=$#
for source in "$@"; do
    [ -f "$source" ] || source=$here/$source
    [ -f "$source" ] || fail "cannot find $source"
    set -- "$@" "$source"
done
shift "$count"

# 1. Convert each source into $WORK and assemble it there (-b): the object
#    file takes the source's file name with ".obj". JWasm needs -Zm for the
#    labels in front of db lines, and -Fo for an object named __TMP__.obj,
#    which vokasm renames. With -l vokasm writes each source's line map,
#    NAME.vlm, and keeps the listing that -Fl has the assembler write as
#    NAME.als, beside the object, for the program's listing.
INCLUDE=${INCLUDE:+$INCLUDE:}$here \
    "$vokasm" $VOKASM_OPTIONS -b"$WORK" -l -e"$ASSEMBLER -q -Zm -Fo__TMP__.obj -Fl" "$@" ||
    fail "converting or assembling $* failed"

# 2. Link the objects, in the order given, into a memory image from x86
#    offset 0, whose bytes from offset 100h on are the COM file. (JWlink's
#    "format dos com" writes a wrong byte for HIGH of a label; the raw image
#    refuses it.) Warning 1014, "stack segment not found", means nothing for
#    a 6502 program.
cd "$WORK"
objects=
for source in "$@"; do
    name=$(basename "$source")
    objects="$objects file ${name%.*}.obj"
done
#    The map tells where each source's part of the program went.
"$LINKER" option quiet disable 1014 option map="${image%.*}.map" format raw bin $objects name "${image%.*}.bin" ||
    fail "linking failed"

# 3. The image file, the ROM, and the program's listing and symbols.
"$com2vok" --input=raw --rom="${image%.*}.rom" --hex="${image%.*}.hex" \
    --map="${image%.*}.map" --list="${image%.*}.lst" --labels="${image%.*}.lbl" --symbols="${image%.*}.sym" \
    "$image" "${image%.*}.bin" || fail "com2vok failed"
echo "Built $WORK/$image."
