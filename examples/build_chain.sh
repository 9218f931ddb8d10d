#!/bin/sh
# Builds examples/countdown.asm all the way to an image file:
#   vokasm -> assembler -> linker -> com2vok
# The assembler and the linker are taken from $ASSEMBLER and $LINKER (default
# "masm" and "link"); the programs of this project from $BUILD (default the
# build folder beside this one). Everything is written into $WORK (default
# $BUILD/chain). When the assembler or the linker cannot be found, the chain
# stops after the conversion and says so.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
BUILD=${BUILD:-$here/../build}
BUILD=$(cd "$BUILD" && pwd)
WORK=${WORK:-$BUILD/chain}
ASSEMBLER=${ASSEMBLER:-masm}
LINKER=${LINKER:-link}

mkdir -p "$WORK"
cp "$here/countdown.asm" "$here/dbw.inc" "$WORK/"
cd "$WORK"

# 1. Convert, and keep the converted file for reading.
"$BUILD/vokasm" -ocountdown.mas countdown.asm

missing=
command -v "${ASSEMBLER%% *}" >/dev/null 2>&1 || missing="the assembler '$ASSEMBLER'"
# On Linux "link" is also the name of a file utility, which is no linker.
if ! command -v "${LINKER%% *}" >/dev/null 2>&1 ||
    "${LINKER%% *}" --version 2>/dev/null | grep -q coreutils; then
    missing="${missing:+$missing and }the linker '$LINKER'"
fi
if [ -n "$missing" ]; then
    echo "Converted countdown.asm into $WORK/countdown.mas."
    echo "Stopped there: $missing cannot be found. Set ASSEMBLER and LINKER to go on."
    exit 1
fi

# 2. Convert again and assemble: the object file is countdown.obj.
"$BUILD/vokasm" -e"$ASSEMBLER" countdown.asm
# 3. Link into a COM file (vectors and header word at 100h, code at 8000h).
$LINKER /TINY countdown.obj,countdown.com';'
# 4. The image file.
"$BUILD/com2vok" countdown.vok countdown.com
echo "Built $WORK/countdown.vok."
