#!/usr/bin/env bash
# A game left alone wakes the machine no more than a Qt program that shows one message box and
# waits: the context switches of all its threads over 10 s (/proc/PID/task/*/status, voluntary
# and not), on the greeting, on the main menu and with a box of the game open, each at most the
# small program's over the same 10 s. Another copy's request wakes it (a watch on the folder),
# not a clock. Every Qt program wakes once, 30 s after its first drawing, when its cache of
# pixmaps (QPMCache) looks for what it can drop: the counts begin once both are past it.
# Usage: idle_wakeups.sh GAME ONE_BOX (run inside xvfb-run).
set -u
game=$1
one_box=$2
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
export HOME=$work XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=xcb
openbox >/dev/null 2>&1 &
sleep 1
failures=0

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
window() { # PID TITLE
    for _ in $(seq 300); do
        local id
        id=$(xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null | tail -1)
        if [[ -n $id ]]; then
            xdotool windowactivate --sync "$id" 2>/dev/null
            return 0
        fi
        sleep 0.1
    done
    fail "no window \"$2\" of $1"
}

# "TID COUNT" for each thread of the process: its context switches so far.
switches() {
    for status in /proc/"$1"/task/*/status; do
        awk -v tid="${status%/status}" '/^(non)?voluntary_ctxt_switches/ { n += $2 }
            END { sub(/.*\//, "", tid); print tid, n }' "$status" 2>/dev/null
    done
}
# The switches since BEFORE (what `switches` said): each thread's, a thread born meanwhile whole.
since() { # BEFORE PID
    awk 'NR == FNR { was[$1] = $2; next } { n += $2 - was[$1] } END { print n + 0 }' \
        <(echo "$1") <(switches "$2")
}
over() { # PID SECONDS
    local before
    before=$(switches "$1")
    sleep "$2"
    since "$before" "$1"
}

"$one_box" &
box=$!
"$game" &
pid=$!
window $box 'One box'
box_title='Zarnith\(v1.3\)'
window $pid "$box_title"
sleep 35
# The game comes to rest, then both are counted over the same 10 s.
check() { # WHERE
    for _ in $(seq 30); do
        [[ $(over $pid 1) == 0 ]] && break
    done
    local before_game before_box count reference
    before_game=$(switches $pid)
    before_box=$(switches $box)
    sleep 10
    count=$(since "$before_game" $pid)
    reference=$(since "$before_box" $box)
    echo "on $1: the game $count context switches in 10 s, the one-box program $reference"
    ((count <= reference)) || failures=$((failures + 1))
}
check "the greeting"
xdotool key Return
window $pid 'Starting the game'
xdotool key Down Tab Return
window $pid 'Main Menu'
check "the main menu"
xdotool key Tab Tab Tab Tab Return # Rest, with HP and MP full: a box
window $pid "$box_title"
check "an open box"
[[ $failures == 0 ]] || fail "the idle game wakes more often than the one-box program"
