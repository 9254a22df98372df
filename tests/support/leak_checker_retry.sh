#!/usr/bin/env bash
# Runs a test program of the address-sanitizer build, and runs it once more when the leak checker's own tracer crashed
# in it after all its tests had passed. The tracer now and then trips over the thread-local storage of the software GL
# driver as it scans the process at exit; that is a fault of the checker, not of the game. Any other failure stands,
# and so does the same one twice.
set -uo pipefail
output=$(mktemp)
trap 'rm -f "$output"' EXIT
"$@" >"$output" 2>&1
status=$?
cat "$output"
if [ "$status" -ne 0 ] && grep -q '^\[  PASSED  \]' "$output" &&
    grep -q '^Tracer caught signal' "$output" && grep -q 'LeakSanitizer has encountered a fatal error' "$output" &&
    ! grep -qE '^==[0-9]+==ERROR: |runtime error: |^\[  FAILED  \]' "$output"; then
    echo "The leak checker itself crashed after the tests had passed; running them once more." >&2
    "$@"
    exit
fi
exit "$status"
