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

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Every wait below is for a state of the X server; its bound (a minute) is only a safety net.
# Waits until the command succeeds.
until_true() {
    for _ in $(seq 600); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# The window manager is up once it has named its window on the root window.
openbox >/dev/null 2>&1 &
until_true eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
    fail "openbox did not start"

# window TITLE [EXCEPT]: waits for a shown window with this title, other than the window EXCEPT,
# to have the keyboard focus, and prints its id. A search may meet a window that goes away
# under it, so it is tried again.
window() {
    local found
    focused() {
        found=$(xdotool getactivewindow 2>/dev/null) &&
            [ "$found" != "${2:-}" ] &&
            xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -qx "$found"
    }
    until_true focused "$@" || fail "no window \"$1\" with the focus"
    echo "$found"
}
shot() {
    sleep 0.3
    import -window root "$shots/$1.png"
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
until_true test -f "$autosave" || fail "no autosave on the main menu"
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
greeting=$(window 'Zarnith\(v1.3\)')
xdotool key Return
window 'Zarnith\(v1.3\)' "$greeting" >/dev/null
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
