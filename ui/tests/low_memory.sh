#!/usr/bin/env bash
# The desktop game under limits of the address space (prlimit --as) and of the open files
# (ulimit -n), on a real X server with a window manager: under each it either plays (the
# greeting, a new game to the main menu, a hint, and SIGTERM ends it with status 0) or says why
# in one line on standard error and exits with status 1. It never hangs, traps or crashes.
# Usage: low_memory.sh GAME (run inside xvfb-run).
set -u
game=$1
home=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config QT_QPA_PLATFORM=xcb
openbox >/dev/null 2>&1 &
failures=0

# Waits up to a generous bound for a shown window of PID with this title and gives it the
# keyboard; yields 1 if none comes or the program ends first.
window() { # PID TITLE
    for _ in $(seq 300); do
        kill -0 "$1" 2>/dev/null || return 1
        local id
        id=$(xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null | tail -1)
        if [[ -n $id ]]; then
            xdotool windowactivate --sync "$id" 2>/dev/null
            sleep 0.2
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits up to a generous bound for the process to end; yields 1 if it still runs.
ended() {
    for _ in $(seq 300); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

box='Zarnith\(v1.3\)'
# Plays under the limit that `run` sets: LABEL COMMAND...
under() {
    local label=$1
    shift
    local err
    err=$(mktemp)
    export XDG_DATA_HOME=$home/data-$RANDOM
    "$@" "$game" >/dev/null 2>"$err" &
    local pid=$! played=
    if window $pid "$box"; then
        xdotool key Return
        window $pid 'Starting the game' && xdotool key Down Tab Return &&
            window $pid 'Main Menu' && xdotool key F2 && window $pid 'Hint' &&
            xdotool key Return && played=yes
        kill -TERM $pid 2>/dev/null
    fi
    if ! ended $pid; then
        echo "FAIL $label: still running 30 s after SIGTERM"
        kill -KILL $pid
        failures=$((failures + 1))
    fi
    wait $pid
    local status=$?
    local lines
    lines=$(wc -l <"$err")
    if [[ $status == 1 && $lines == 1 ]] && grep -q '^zarnith: cannot ' "$err"; then
        echo "ok: $label: status 1, $(cat "$err")"
    elif [[ $status == 0 && -n $played ]]; then
        echo "ok: $label: played to a hint, and SIGTERM ended it"
    else
        echo "FAIL $label: status $status, played: ${played:-no}: $(head -c 400 "$err")"
        failures=$((failures + 1))
    fi
    rm -f "$err"
}

files() { # N GAME: the game under a limit of N open files, soft and hard
    local n=$1
    shift
    ulimit -n "$n" && exec "$@"
}

for megabytes in 90 100 110 120 130 200 380 383 384 388 392 396 400 405 410 415 420 450 600; do
    under "${megabytes} MB" prlimit --as=$((megabytes * 1024 * 1024))
done
for n in $(seq 6 20) 128 1024; do
    under "$n open files" files "$n"
done
[[ $failures == 0 ]]
