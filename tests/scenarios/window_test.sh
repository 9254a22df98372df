#!/usr/bin/env bash
# Plays the real window under a virtual display, with real mouse and key events, and judges it by what it logs and saves.
# usage: xvfb-run window_test.sh FOLDER_OF_THE_PROGRAMS
set -euo pipefail
programs=$1
profile=$(mktemp -d)
game=
trap 'kill $game 2>/dev/null || true; rm -rf "$profile"' EXIT

fail() {
    tail -n 20 "$profile/log" >&2
    echo "FAILED: $1" >&2
    exit 1
}
saved() {
    sqlite3 -cmd '.timeout 2000' "$profile/player.db" "SELECT value FROM prefs WHERE key = '$1'"
}
logged() {
    grep -qx "$1" "$profile/log"
}
# keep_trying WHAT CONDITION ACTION...: repeats the action until the condition holds.
keep_trying() {
    for _ in $(seq 600); do
        if eval "$2"; then return; fi
        kill -0 $game || fail "the game ended before $1"
        "${@:3}" || true
        sleep 0.3
    done
    fail "$1 never happened"
}

sqlite3 "$profile/player.db" "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);
    INSERT INTO prefs VALUES ('Tutorial', 'False'), ('FirstPlay', 'False')"
"$programs/breakaway" --profile "$profile" --verbose 2>"$profile/log" &
game=$!
keep_trying "a window opened" 'window=$(xdotool search --onlyvisible --name "^Breakaway Dash$")' true

if refusal=$("$programs/breakaway" --profile "$profile" 2>&1); then fail "a second copy ran on the same profile"; fi
[[ $refusal == *"already running"* ]] || fail "a second copy was refused with: $refusal"

# A window wider than the phone, so that a click must find its way past the side bars.
xdotool windowsize "$window" 800 640 windowfocus "$window"
keep_trying "a click on Play started a run" 'logged "sound Bank"' xdotool mousemove --window "$window" 400 515 click 1
keep_trying "the Up key made the car jump" 'logged "sound Jump"' xdotool key Up
keep_trying "a drag changed lane" 'logged "sound Swap"' \
    xdotool mousemove --window "$window" 450 300 mousedown 1 mousemove --window "$window" 350 300 mouseup 1

xdotool windowsize "$window" 300 600
xdotool windowunmap --sync "$window"
keep_trying "hiding the window paused the run" 'logged "screen Pause"' true
xdotool windowmap --sync "$window" windowfocus "$window"

kill -TERM $game
wait $game || fail "SIGTERM did not end the game cleanly"
[ "$(saved Races)" = 1 ] || fail "the run was not saved"
