#!/usr/bin/env bash
# The desktop game under an address-space limit (prlimit --as), on a real X server: below the
# room it needs it says "out of memory" and exits with status 1 at once; above it, it starts and
# SIGTERM, sent once the game watches it, ends it (status 0; 1 from the watchdog if the game could
# not get back to its event loop). It never hangs or crashes.
# Usage: low_memory.sh GAME (run inside xvfb-run).
set -u
game=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config QT_QPA_PLATFORM=xcb
failures=0

# Waits up to a generous bound for the process to end; yields 1 if it still runs.
ended() {
    for _ in $(seq 300); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

for megabytes in 90 100 110 120 130 200 383 384 450 600; do
    err=$(mktemp)
    prlimit --as=$((megabytes * 1024 * 1024)) "$game" >/dev/null 2>"$err" &
    pid=$!
    # Either it gives up by itself, or it comes to watch SIGTERM (its bit in SigCgt) and handles
    # it there: wait for one or the other, however slowly a busy machine starts it.
    for _ in $(seq 600); do
        state=$(awk '/^State:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
        mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
        [[ -z $state || $state == Z || -z $mask ]] && break
        (( (16#$mask >> (15 - 1)) & 1 )) && break
        sleep 0.1
    done
    kill -TERM "$pid" 2>/dev/null
    if ! ended "$pid"; then
        echo "FAIL ${megabytes} MB: still running 30 s after SIGTERM"
        kill -KILL "$pid"
        failures=$((failures + 1))
    fi
    wait "$pid"
    status=$?
    if [[ $status == 1 ]] && grep -q 'out of memory\|did not end after the signal' "$err"; then
        echo "ok: ${megabytes} MB: status 1, $(grep -m1 'zarnith:' "$err")"
    elif [[ $status == 0 ]] && ((megabytes >= 384)); then
        echo "ok: ${megabytes} MB: the game started and SIGTERM ended it"
    else
        echo "FAIL ${megabytes} MB: status $status: $(head -c 400 "$err")"
        failures=$((failures + 1))
    fi
    rm -f "$err"
done
[[ $failures == 0 ]]
