#!/usr/bin/env bash
# The session's rules about saved games with real windows and events, under Xvfb and openbox:
# two copies of the game at once (the second takes the game over, the first saves it and
# stops), a data folder that cannot be made (a file stands where it should be), and a full disk
# (a small tmpfs, mounted where the tests may: as root). Pictures of each step go to SHOTS.
# Usage: xvfb_saves.sh GAME CONSOLE SHOTS (run inside xvfb-run).
set -euo pipefail
game=$1
script=$2
shots=$3
mkdir -p "$shots"
work=$(mktemp -d)
mounted=
cleanup() {
    kill $(jobs -p) 2>/dev/null || true
    wait 2>/dev/null || true
    [ -z "$mounted" ] || umount "$mounted" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$work/config HOME=$work

openbox >/dev/null 2>&1 &
sleep 1

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
shot() {
    sleep 0.3
    import -window root "$shots/$1.png"
}
# Waits for a shown window of the program PID with this title, and gives it the keyboard.
window() { # PID TITLE
    for _ in $(seq 100); do
        local id
        id=$(xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null | tail -1 || true)
        if [ -n "$id" ]; then
            xdotool windowactivate --sync "$id" 2>/dev/null || true
            sleep 0.3
            return 0
        fi
        sleep 0.1
    done
    fail "no window \"$2\" of $1"
}
gone() { # PID TITLE
    for _ in $(seq 100); do
        xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null | grep -q . || return 0
        sleep 0.1
    done
    fail "the window \"$2\" of $1 stays"
}
wait_for_file() {
    for _ in $(seq 50); do [ -f "$1" ] && return 0; sleep 0.1; done
    fail "no file $1"
}
box='Zarnith\(v1.3\)'
# Whether the console loads the saved game.
loads() {
    printf 'load "%s"\n' "$1" >"$work/load.zs"
    "$script" "$work/load.zs" >/dev/null
}

# A new game to the main menu with the keyboard, as in xvfb_continue.sh.
new_game() { # PID
    window "$1" "$box"
    xdotool key Return
    window "$1" 'Starting the game'
    xdotool key Down Tab Return
    window "$1" 'Main Menu'
}

# ---- Two copies at once ---------------------------------------------------------------------
export XDG_DATA_HOME=$work/two
autosave=$XDG_DATA_HOME/Zarnith/autosave.zsave
"$game" &
first=$!
new_game $first
wait_for_file "$autosave"
xdotool key Tab # the focus moves on: a change, kept at once
sleep 0.5
kept=$(cat "$autosave")

"$game" &
second=$!
window $second "$box"
xdotool key Return # the greeting
sleep 0.5
window $second "$box" # the game is open elsewhere: Take Over is the default
shot xvfb-open-elsewhere
xdotool key Return
# The first copy says why it stops, and the second asks whether to continue: both boxes open at
# about the same time, so the first's is chosen once both are there.
sleep 1
window $second "$box"
window $first "$box"
shot xvfb-taken-over
xdotool key Return
wait $first || fail "the first copy did not end cleanly"
[ "$(cat "$autosave")" = "$kept" ] || fail "the first copy's game is not the one kept"
window $second "$box" # Continue the last game?
shot xvfb-taken-over-continue
xdotool key Return
window $second 'Main Menu'
gone $second 'Starting the game'
kill $second
wait $second 2>/dev/null || true
echo "two copies: the second took the game over"

# ---- A file where the data folder should be -------------------------------------------------
export XDG_DATA_HOME=$work/file
mkdir -p "$XDG_DATA_HOME"
echo "not a folder" >"$XDG_DATA_HOME/Zarnith"
"$game" &
third=$!
window $third "$box"
xdotool key Return
sleep 0.5
window $third "$box" # No game will be kept here
shot xvfb-nothing-kept
xdotool key Return
window $third 'Starting the game'
xdotool key Down Tab Return
window $third 'Main Menu'
[ "$(cat "$XDG_DATA_HOME/Zarnith")" = "not a folder" ] || fail "the file in the way changed"
kill $third
wait $third 2>/dev/null || true
echo "a file in the way: nothing kept, the game goes on"

# ---- A full disk ----------------------------------------------------------------------------
export XDG_DATA_HOME=$work/full
mkdir -p "$XDG_DATA_HOME"
if ! mount -t tmpfs -o size=64k tmpfs "$XDG_DATA_HOME" 2>/dev/null; then
    echo "SKIP: a full disk needs a tmpfs, which only root may mount"
    exit 0
fi
mounted=$XDG_DATA_HOME
autosave=$XDG_DATA_HOME/Zarnith/autosave.zsave
"$game" &
fourth=$!
new_game $fourth
wait_for_file "$autosave"
xdotool key alt+F4
window $fourth "$box"
xdotool key Return
wait $fourth || fail "the game on the small disk did not end cleanly"
kept=$(cat "$autosave")
dd if=/dev/zero of="$XDG_DATA_HOME/fill" bs=1k 2>/dev/null || true

"$game" &
fifth=$!
window $fifth "$box"
xdotool key Return
sleep 0.5
window $fifth "$box"
xdotool key Return # Yes
window $fifth 'Main Menu'
xdotool key Tab # a change: the autosave cannot be written
sleep 0.5
window $fifth "$box" # The game cannot be kept here: ... No space left on device
shot xvfb-disk-full
xdotool key Return
sleep 0.3
xdotool key Tab # once said, not again
sleep 0.5
gone $fifth "$box"
[ "$(cat "$autosave")" = "$kept" ] || fail "the full disk changed the autosave"
loads "$autosave" || fail "the autosave on the full disk does not load"
# Save Game... to the full disk: refused in a box, and no empty file left.
xdotool key ctrl+s
window $fifth 'Save Game'
shot xvfb-save-game-dialog
xdotool key Return
sleep 0.5
window $fifth "$box" # Cannot save the game to ...
shot xvfb-save-game-full
xdotool key Return
if ls "$XDG_DATA_HOME/Zarnith/"fire-*.zsave* >/dev/null 2>&1; then
    fail "Save Game left a file on the full disk"
fi
# Room again: the next change is kept, with nothing said.
rm "$XDG_DATA_HOME/fill"
xdotool key Tab
sleep 0.5
[ "$(cat "$autosave")" != "$kept" ] || fail "the autosave is not written once there is room"
loads "$autosave" || fail "the autosave written once there is room does not load"
ls "$XDG_DATA_HOME/Zarnith" | grep -q 'tmp-' && fail "a temporary file is left"
kill $fifth
wait $fifth 2>/dev/null || true
echo "a full disk: said once, the autosave intact, kept again once there is room"
