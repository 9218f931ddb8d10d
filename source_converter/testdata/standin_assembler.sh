#!/bin/sh
# Stands in for a MASM-family assembler in the command-line tests. It appends
# to $STANDIN_LOG one record of how it was started (its working folder and
# each argument on a line of its own) and, unless $STANDIN_NO_OBJECT is set,
# writes the object file an assembler would leave for its first argument:
# the name without its extension, with ".obj".
log=${STANDIN_LOG:?}
{
    printf 'call\n'
    printf 'cwd=%s\n' "$(pwd)"
    for argument in "$@"; do printf 'arg=%s\n' "$argument"; done
} >>"$log"
[ -n "${STANDIN_NO_OBJECT:-}" ] && exit 0
source=${1%;}
case $source in
    */*) folder=${source%/*}/ file=${source##*/} ;;
    *) folder= file=$source ;;
esac
printf 'object of %s\n' "$source" >"$folder${file%.*}.obj"
