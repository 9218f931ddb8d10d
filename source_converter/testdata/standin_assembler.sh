#!/bin/sh
# SPDX-License-Identifier: MIT
# Stands in for a MASM-family assembler in the command-line tests. It appends
# to $STANDIN_LOG one record of how it was started (its working folder and
# each argument on a line of its own) and, unless $STANDIN_NO_OBJECT is set,
# writes the object file an assembler would leave for its last argument:
# the name without its extension, with ".obj". With $STANDIN_PARTIAL it
# begins that object at once, with $STANDIN_SLEEP it then waits that many
# seconds, with $STANDIN_COPY the object also holds the text it was given,
# with $STANDIN_KILL_SHELL it then sends that signal to the command
# interpreter that started it, with $STANDIN_LISTING it also writes the
# listing that -Fl asks for (the file name of its last argument with ".lst",
# in its working folder, as JWasm names it), with $STANDIN_RUN it
# runs that command (in the shell, its output on its own), with
# $STANDIN_ERRORS it writes that text into a file of messages as JWasm does
# (the file name of its last argument with ".err", in its working folder),
# and with $STANDIN_EXIT it ends with that status.
log=${STANDIN_LOG:?}
{
    printf 'call\n'
    printf 'cwd=%s\n' "$(pwd)"
    for argument in "$@"; do printf 'arg=%s\n' "$argument"; done
} >>"$log"
for source; do :; done
source=${source%;}
case $source in
    */*) folder=${source%/*}/ file=${source##*/} ;;
    *) folder= file=$source ;;
esac
object="$folder${file%.*}.obj"
[ -n "${STANDIN_PARTIAL:-}" ] && printf 'part of an object' >"$object"
[ -n "${STANDIN_SLEEP:-}" ] && sleep "$STANDIN_SLEEP"
if [ -z "${STANDIN_NO_OBJECT:-}" ]; then
    printf 'object of %s\n' "$source" >"$object"
    [ -n "${STANDIN_COPY:-}" ] && cat "$source" >>"$object"
fi
[ -n "${STANDIN_LISTING:-}" ] && printf 'listing of %s\n' "$source" >"${file%.*}.lst"
[ -n "${STANDIN_KILL_SHELL:-}" ] && kill -s "$STANDIN_KILL_SHELL" "$PPID"
[ -n "${STANDIN_RUN:-}" ] && sh -c "$STANDIN_RUN"
[ -n "${STANDIN_ERRORS:-}" ] && printf '%s\n' "$STANDIN_ERRORS" >"${file%.*}.err"
exit "${STANDIN_EXIT:-0}"
