#!/usr/bin/env bash
# Plays the real window from a first start into a crash and its save-me, under a virtual display, and tells from
# outside how long it took to show the menu and how even its pictures came. The driver's shader cache starts empty, as
# on a player's first start.
# usage: tools/swap-clock/measure.sh FOLDER_OF_THE_PROGRAMS [RUNS]
set -euo pipefail
programs=$(realpath "$1")
runs=${2:-1}
[ -n "${DISPLAY:-}" ] || exec xvfb-run --auto-servernum "--server-args=-screen 0 1280x1024x24" "$0" "$@"

# logged_at PATTERN: the moment (ms) of the first log line that matches, or nothing.
logged_at() {
    [ -f "$work/swaps" ] || return 0
    awk -v pattern="$1" '$1 == "log" && index($0, pattern) { print $2; exit }' "$work/swaps"
}
wait_for() {
    for _ in $(seq 600); do
        [ -n "$(logged_at "$1")" ] && return
        kill -0 "$game" 2>/dev/null || { echo "the game ended before $1" >&2; exit 1; }
        sleep 0.1
    done
    echo "$1 never came" >&2
    exit 1
}

# report: the start, then the frames after the menu's first picture to two seconds after the save-me showed.
report() {
    awk -v menu="$(logged_at "screen Main Menu")" -v saveMe="$(logged_at "sound SaveMe")" '
        $1 == "log" { last = substr($0, index($0, $3)); next }
        $1 != "swap" { next }
        { gap = previous ? $2 - previous : 0; previous = $2 }
        !first { first = $2 }
        # Up to and with the first picture of the menu, the loader is on screen.
        !shown { if (gap > loaderGap) loaderGap = gap; if ($2 >= menu) shown = $2; next }
        $2 <= saveMe + 2000 {
            gaps[++count] = gap
            if (gap > worst) { worst = gap; worstAfter = last }
            if ($2 >= saveMe && $2 <= saveMe + 1000 && gap > saveMeWorst) saveMeWorst = gap
        }
        END {
            # An insertion sort: awk has none of its own everywhere.
            for (i = 2; i <= count; ++i) {
                for (j = i; j > 1 && gaps[j - 1] > gaps[j]; --j) { swap = gaps[j]; gaps[j] = gaps[j - 1]; gaps[j - 1] = swap }
            }
            median = gaps[int((count + 1) / 2)]
            printf "first picture %.0f ms, menu %.0f ms, longest wait in the loader %.0f ms; ", first, shown, loaderGap
            printf "%d frames to the save-me: median %.1f ms, worst %.1f ms (%.2f x the median, after \"%s\"); ", \
                count, median, worst, worst / median, worstAfter
            printf "worst in the save-me'"'"'s first second %.1f ms (%.2f x)\n", saveMeWorst, saveMeWorst / median
        }' "$work/swaps"
}

for run in $(seq "$runs"); do
    work=$(mktemp -d)
    game=
    trap 'kill $game 2>/dev/null || true; rm -rf "$work"' EXIT
    mkdir "$work/profile" "$work/shaders"
    sqlite3 "$work/profile/player.db" "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);
        INSERT INTO prefs VALUES ('Tutorial', 'False'), ('FirstPlay', 'False')"
    BREAKAWAY_SWAP_LOG="$work/swaps" LD_PRELOAD="$programs/tools/libswap-clock.so" MESA_SHADER_CACHE_DIR="$work/shaders" \
        ALSOFT_DRIVERS=null "$programs/breakaway" --profile "$work/profile" --verbose 2>/dev/null &
    game=$!
    wait_for "screen Main Menu"
    sleep 1.5
    window=$(xdotool search --onlyvisible --name "^Breakaway Dash$" | head -1)
    # Play, in a window of 540 x 960.
    xdotool mousemove --window "$window" 270 773 click 1
    wait_for "sound SaveMe"
    sleep 2.5
    kill -TERM "$game"
    wait "$game" || true
    echo -n "run $run: "
    report
    rm -rf "$work"
done
