#!/bin/bash
# zarnith-solve on a game it cannot go on from: a stuck game is exit 1 with the reason, a file
# that cannot be loaded is exit 2 with the loader's reason, as the console says it.
solve=$1
dir=$(dirname "$0")
fail=0
check() { # expected-status expected-text args...
    local want=$1 text=$2
    shift 2
    local err status
    err=$("$solve" "$@" 2>&1 >/dev/null)
    status=$?
    if [[ $status -ne $want || $err != *"$text"* ]]; then
        echo "FAIL: zarnith-solve $*: exit $status, said: $err"
        fail=1
    fi
}
for save in "$dir"/stuck-*.zsave; do
    check 1 "the goal final cannot be reached: no battle open can be won" "$save"
    hint=$("$solve" "$save" --hint)
    [[ $hint == "The final level can no longer be won: no battle open can be won"* ]] ||
        { echo "FAIL: hint for $save: $hint"; fail=1; }
done
check 2 "cannot load /nonexistent/game.zsave: " /nonexistent/game.zsave
check 2 "cannot load $dir/replay.cmake: " "$dir/replay.cmake"
check 2 "usage: zarnith-solve" --goal nowhere
exit $fail
