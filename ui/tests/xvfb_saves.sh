#!/usr/bin/env bash
# The session's rules about saved games with real windows and events, under Xvfb and openbox:
# two copies of the game at once (the second takes the game over, the first saves it and
# stops), one on its greeting and one on a question, a stopped copy, a lock that cannot be
# taken (a folder at game.lock; a file of root's, the game run as nobody), the player's files
# that the start's sweep leaves, relative XDG paths, a data folder that cannot be made (a file
# stands where it should be), and a full disk (a small tmpfs, mounted where the tests may: as
# root). Pictures of each step go to SHOTS.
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
# The ids of the shown windows of the program PID with this title.
windows() { # PID TITLE
    xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null || true
}
# Waits for a shown window of PID with this title that is not one of OLD (ids), and gives it
# the keyboard.
another() { # PID TITLE OLD
    for _ in $(seq 100); do
        local id
        id=$(windows "$1" "$2" | grep -vxF -e "${3:-none}" | tail -1 || true)
        if [ -n "$id" ]; then
            xdotool windowactivate --sync "$id" 2>/dev/null || true
            sleep 0.3
            return 0
        fi
        sleep 0.1
    done
    fail "no other window \"$2\" of $1"
}
# Waits until the program PID holds the lock of the data folder (the system's table of locks).
holds_lock() { # PID
    local inode
    for _ in $(seq 100); do
        inode=$(stat -c %i "$XDG_DATA_HOME/Zarnith/game.lock" 2>/dev/null || echo none)
        grep -q "FLOCK .* $1 [0-9a-f]*:[0-9a-f]*:$inode " /proc/locks && return 0
        sleep 0.1
    done
    fail "$1 does not hold the lock"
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
# The second waits, saying so, and the first says why it stops; once the first has gone, the
# second holds the lock and asks whether to continue.
window $first "$box"
shot xvfb-taken-over
xdotool key Return
wait $first || fail "the first copy did not end cleanly"
[ "$(cat "$autosave")" = "$kept" ] || fail "the first copy's game is not the one kept"
holds_lock $second
window $second "$box" # Continue the last game?
shot xvfb-taken-over-continue
xdotool key Return
window $second 'Main Menu'
gone $second 'Starting the game'
kill $second
wait $second 2>/dev/null || true
echo "two copies: the second took the game over"

# ---- One copy on its greeting, the other on a question -------------------------------------
# The copy on its greeting holds nothing yet: the second takes the lock and asks whether to
# continue; the first, answered, asks for the game, and the second, on its question, gives it.
"$game" &
first=$!
window $first "$box" # the greeting, left open
"$game" &
second=$!
window $second "$box"
xdotool key Return
sleep 0.5
window $second "$box" # Continue the last game?
asking=$(windows $second "$box")
window $first "$box"
xdotool key Return # the first's greeting
another $first "$box" "$(windows $first "$box")" # open elsewhere
xdotool key Return                                 # Take Over
another $second "$box" "$asking"                   # taken over
shot xvfb-taken-over-on-a-question
xdotool key Return
wait $second || fail "the copy asked on its question did not end cleanly"
holds_lock $first
window $first "$box" # Continue the last game?
xdotool key Return
window $first 'Main Menu'
[ "$(cat "$autosave")" = "$kept" ] || fail "the game changed on its way between the copies"
echo "a take-over asked of a copy on a question: answered at once"

# ---- A stopped copy -------------------------------------------------------------------------
kill -STOP $first
"$game" &
second=$!
window $second "$box"
xdotool key Return
sleep 0.5
window $second "$box" # The game is open in another window that does not answer
shot xvfb-not-answering
asked=$(windows $second "$box")
xdotool key Return # Take Over
another $second "$box" "$asked" # the question before it is ended
sure=$(windows $second "$box")
xdotool key Return # Take Over
wait $first || fail "the stopped copy did not end cleanly"
holds_lock $second
another $second "$box" "$sure" # Continue the last game?
xdotool key Return
window $second 'Main Menu'
loads "$autosave" || fail "the stopped copy's autosave does not load"
kill $second
wait $second 2>/dev/null || true
echo "a stopped copy: said at once, ended after a question, its game continued"

# ---- The player's files in the data folder ---------------------------------------------------
folder=$XDG_DATA_HOME/Zarnith
for name in backup level4 before copy01 tmp-x; do
    cp "$autosave" "$folder/mygame.zsave.$name"
done
printf 'zarnith-save 1\ngame "Zar' >"$folder/.autosave.zsave.zarnith-partial-Ab12Cd"
"$game" &
third=$!
window $third "$box"
xdotool key Return
sleep 0.5
window $third "$box" # Continue the last game?
for name in backup level4 before copy01 tmp-x; do
    [ -f "$folder/mygame.zsave.$name" ] || fail "the sweep removed mygame.zsave.$name"
done
[ ! -e "$folder/.autosave.zsave.zarnith-partial-Ab12Cd" ] || fail "the sweep left a leftover"
kill $third
wait $third 2>/dev/null || true
echo "the sweep: the player's files stay, a write's leftover goes"

# ---- A lock that cannot be taken ------------------------------------------------------------
export XDG_DATA_HOME=$work/lock-folder
mkdir -p "$XDG_DATA_HOME/Zarnith/game.lock"
"$game" &
third=$!
window $third "$box"
xdotool key Return
sleep 0.5
window $third "$box" # cannot tell whether it is open in another window
shot xvfb-lock-unknown
xdotool key Return
new_game_from_start() {
    window "$1" 'Starting the game'
    xdotool key Down Tab Return
    window "$1" 'Main Menu'
}
new_game_from_start $third
xdotool key Tab
sleep 0.5
[ -z "$(ls "$XDG_DATA_HOME/Zarnith" | grep zsave)" ] || fail "a copy without the lock wrote"
kill $third
wait $third 2>/dev/null || true
echo "a folder at game.lock: nothing written"

if [ "$(id -u)" = 0 ]; then
    # A game.lock of root's, 0644, and two copies run as nobody: one at a time still writes.
    export XDG_DATA_HOME=$work/nobody
    mkdir -p "$XDG_DATA_HOME/Zarnith"
    chown -R 65534:65534 "$XDG_DATA_HOME"
    touch "$XDG_DATA_HOME/Zarnith/game.lock"
    chmod 0644 "$XDG_DATA_HOME/Zarnith/game.lock"
    cp "${XAUTHORITY:-/dev/null}" "$work/xauthority" 2>/dev/null || true
    chmod 0644 "$work/xauthority" 2>/dev/null || true
    chmod 0755 "$work"
    nobody() {
        HOME=$XDG_DATA_HOME XDG_CONFIG_HOME=$XDG_DATA_HOME/config XAUTHORITY=$work/xauthority \
            setpriv --reuid=65534 --regid=65534 --clear-groups "$game" &
    }
    nobody
    first=$!
    new_game $first
    wait_for_file "$XDG_DATA_HOME/Zarnith/autosave.zsave"
    kept=$(cat "$XDG_DATA_HOME/Zarnith/autosave.zsave")
    nobody
    second=$!
    window $second "$box"
    xdotool key Return
    sleep 0.5
    window $second "$box" # open elsewhere: Escape plays without autosaves, straight to the start
    shot xvfb-lock-of-root
    xdotool key Escape
    window $second 'Starting the game'
    gone $second "$box"
    [ "$(cat "$XDG_DATA_HOME/Zarnith/autosave.zsave")" = "$kept" ] ||
        fail "the second copy took the lock of root's as its own"
    ls "$XDG_DATA_HOME/Zarnith" | grep -q kept && fail "the second copy set the game aside"
    kill $first $second
    wait $first $second 2>/dev/null || true
    echo "a lock of root's, two copies as nobody: the second is told of the first"
fi

# ---- Relative XDG paths ---------------------------------------------------------------------
mkdir -p "$work/home" "$work/elsewhere"
(
    cd "$work/elsewhere"
    export HOME=$work/home XDG_DATA_HOME=data XDG_CONFIG_HOME=config
    "$game" &
    pid=$!
    new_game $pid
    xdotool key alt+v Return # View > Readable Colours, kept in the settings
    sleep 0.5
    wait_for_file "$HOME/.local/share/Zarnith/autosave.zsave"
    wait_for_file "$HOME/.config/Zarnith/Zarnith.conf"
    kill $pid
    wait $pid 2>/dev/null || true
    [ ! -e data ] && [ ! -e config ] || fail "a relative XDG path was taken against the folder"
)
echo "relative XDG paths: ignored"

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
