#!/usr/bin/env bash
# Runs a test program of the address-sanitizer build, and runs it again when the leak checker's own tracer crashed in
# it after all its tests had passed, up to three runs in all. The tracer now and then trips over the thread-local
# storage of the software GL driver as it scans the process at exit, more often on a busy machine, and then sometimes
# twice in a row; that is a fault of the checker, not of the game. Any other failure stands, and so does the same one
# three times.
set -uo pipefail
output=$(mktemp)
trap 'rm -f "$output"' EXIT

# checker_crashed: whether the last run failed only because the tracer crashed after every test had passed.
checker_crashed() {
    grep -q '^\[  PASSED  \]' "$output" && grep -q '^Tracer caught signal' "$output" &&
        grep -q 'LeakSanitizer has encountered a fatal error' "$output" &&
        ! grep -qE '^==[0-9]+==ERROR: |runtime error: |^\[  FAILED  \]' "$output"
}

for run in 1 2 3; do
    "$@" >"$output" 2>&1
    status=$?
    cat "$output"
    [ "$status" -ne 0 ] && checker_crashed || exit "$status"
    [ "$run" -lt 3 ] && echo "The leak checker itself crashed after the tests had passed; running them once more." >&2
done
exit "$status"
