#!/usr/bin/env bash
# The continue question with real events, under Xvfb and openbox: play a new game to the main
# menu with the keyboard, exit with the window's close box, start again and answer the question
# with Enter. Pictures of each step go to SHOTS. Usage: xvfb_continue.sh GAME SHOTS
# (run inside xvfb-run).
set -euo pipefail
game=$1
shots=$2
mkdir -p "$shots"
data=$(mktemp -d)
trap 'rm -rf "$data"; kill $(jobs -p) 2>/dev/null || true' EXIT
export XDG_DATA_HOME=$data
autosave=$data/Zarnith/autosave.zsave

openbox >/dev/null 2>&1 &
sleep 1

# Waits for a shown window with this title; the window system gives it the focus. A search may
# meet a window that goes away under it, so it is tried again.
window() {
    for _ in $(seq 100); do
        if xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 | grep -q .; then
            sleep 0.2
            return 0
        fi
        sleep 0.1
    done
    fail "no window \"$1\""
}
shot() {
    sleep 0.3
    import -window root "$shots/$1.png"
}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A new game: the greeting, the start screen (water has the focus; Down chooses fire, the next
# in the group, and Tab goes on to OK), the main menu and its autosave.
"$game" &
first=$!
window 'Zarnith\(v1.3\)' >/dev/null
shot xvfb-greeting
xdotool key Return
window 'Starting the game' >/dev/null
xdotool key Down Tab Return
window 'Main Menu' >/dev/null
for _ in $(seq 50); do [ -f "$autosave" ] && break; sleep 0.1; done
[ -f "$autosave" ] || fail "no autosave on the main menu"
shot xvfb-main-menu
saved=$(cat "$autosave")
grep -q '^summary "fire 5, campaign level 1, tower floor 1, money 10, on the Main Menu screen"$' "$autosave" ||
    fail "the autosave is not the new game's main menu"

# Exit with the close box: the farewell, then the end.
xdotool key alt+F4
window 'Zarnith\(v1.3\)' >/dev/null
shot xvfb-farewell
xdotool key Return
wait $first || fail "the first run did not end cleanly"

# Again: the greeting, then the question; Enter answers Yes.
"$game" &
second=$!
window 'Zarnith\(v1.3\)' >/dev/null
xdotool key Return
sleep 0.5
window 'Zarnith\(v1.3\)' >/dev/null
shot xvfb-continue-question
xdotool key Return
window 'Main Menu' >/dev/null
shot xvfb-continued
if xdotool search --onlyvisible --name '^Starting the game$' 2>/dev/null | grep -q .; then
    fail "the start screen is still shown after Yes"
fi
[ "$(cat "$autosave")" = "$saved" ] || fail "the continued game is not the saved one"
kill $second
echo "the game continued on its main menu"
