#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end the game as Exit does, without the farewell box: the game, waiting on
# its greeting, exits at once with status 0 and says nothing. (With the farewell box it would
# wait for its OK, and without the watch the signal would kill it with status 128 + N.)
# Usage: signal_end.sh ZARNITH
set -u
game=$1
failures=0

for signal in TERM INT HUP; do
    out=$(mktemp) err=$(mktemp)
    QT_QPA_PLATFORM=offscreen "$game" >"$out" 2>"$err" &
    pid=$!
    # Wait until the game handles the signal (its bit in SigCgt), so that it meets the watch.
    # The watch is set up before the run starts, and the signal is read in the event loop, which
    # runs only once the greeting is open: from then on the signal finds the greeting open.
    bit=$(( $(kill -l "$signal") - 1 ))
    for _ in $(seq 600); do
        mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
        [[ -n $mask ]] && (( (16#$mask >> bit) & 1 )) && break
        sleep 0.1
    done
    kill -s "$signal" "$pid"
    # A farewell box would hold it for ever; the bound is only a safety net.
    for _ in $(seq 600); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "FAIL SIG$signal: the game is still running"
        kill -KILL "$pid"
        failures=$((failures + 1))
    fi
    wait "$pid"
    status=$?
    # Qt's offscreen platform notes what it cannot do; anything else is the game's.
    said=$(grep -v -e 'This plugin does not support' "$out" "$err")
    if [[ $status != 0 || -n $said ]]; then
        echo "FAIL SIG$signal: exit status $status, output: $said"
        failures=$((failures + 1))
    else
        echo "ok: SIG$signal ends the game with status 0 and no output"
    fi
    rm -f "$out" "$err"
done
[[ $failures == 0 ]]
