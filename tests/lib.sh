# SPDX-License-Identifier: MIT
# What the script tests share: each check is counted and reported on a line
# of its own, and the script ends with the counts and a status that fails
# when any check failed. Sourced by the tests/run_* scripts.
#   check NAME COMMAND [ARGUMENT...]   runs the command; PASS or FAIL NAME
#   finish WHAT                        prints the counts; true when none failed
#   skip_or_fail REASON                a missing tool: exit 77 (CTest's skip),
#                                      or 1 when CHAIN_TOOLS_REQUIRED=1 (CI)
passed=0
failed=0

check() {
    local name=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
        echo "PASS $name"
    else
        failed=$((failed + 1))
        echo "FAIL $name"
    fi
}

finish() {
    echo "$1: $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}

skip_or_fail() {
    echo "SKIPPED: $1"
    [ "${CHAIN_TOOLS_REQUIRED:-}" = 1 ] && exit 1
    exit 77
}
