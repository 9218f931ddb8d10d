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
# A source is taken where it lies, as named, or else from this folder. It is
# not copied: the output folder $WORK (default ./chain) gets a link to it,
# and everything that the chain writes goes there, the object files
# included. The assembler finds a source's include files in that source's
# own folder, and dbw.inc in this folder, through the INCLUDE environment
# variable (JWasm, UASM and MASM read it; unlike -I it does not count
# towards the 123 characters of the assembler command).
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

mkdir -p "$WORK"
WORK=$(cd "$WORK" && pwd)
include=$here
sources=
for source in "$@"; do
    [ -f "$source" ] || source=$here/$source
    [ -f "$source" ] || fail "cannot find $source"
    folder=$(cd "$(dirname "$source")" && pwd)
    name=$(basename "$source")
    [ "$folder/$name" = "$WORK/$name" ] || ln -sf "$folder/$name" "$WORK/$name" || fail "cannot link $source"
    case ":$include:" in *":$folder:"*) ;; *) include=$folder:$include ;; esac
    sources="$sources $name"
done
cd "$WORK"
set -- $sources

# 1. Convert each source and assemble it: the object file takes the source's
#    name with ".obj". JWasm needs -Zm for the labels in front of db lines,
#    and -Fo for an object named __TMP__.obj, which vokasm renames. With -l
#    vokasm writes each source's line map, NAME.vlm, and keeps the listing
#    that -Fl has the assembler write as NAME.als, for the program's listing.
INCLUDE=$include${INCLUDE:+:$INCLUDE} \
    "$vokasm" $VOKASM_OPTIONS -l -e"$ASSEMBLER -q -Zm -Fo__TMP__.obj -Fl" "$@" ||
    fail "converting or assembling $* failed"

# 2. Link the objects, in the order given, into a memory image from x86
#    offset 0; the COM file is that image from offset 100h on.
objects=
for source in "$@"; do objects="$objects file ${source%.*}.obj"; done
#    (This build of JWlink writes "format dos com" with 100h bytes too many in
#    front; the raw image has a documented layout.) Warning 1014, "stack
#    segment not found", means nothing for a 6502 program.
#    The map tells where each source's part of the program went.
"$LINKER" option quiet disable 1014 option map="${image%.*}.map" format raw bin $objects name "${image%.*}.bin" ||
    fail "linking failed"
tail -c +257 "${image%.*}.bin" >"${image%.*}.com" || fail "cannot write ${image%.*}.com"

# 3. The image file, the ROM, and the program's listing and symbols.
"$com2vok" --rom="${image%.*}.rom" --hex="${image%.*}.hex" \
    --map="${image%.*}.map" --list="${image%.*}.lst" --labels="${image%.*}.lbl" --symbols="${image%.*}.sym" \
    "$image" "${image%.*}.com" || fail "com2vok failed"
echo "Built $WORK/$image."
