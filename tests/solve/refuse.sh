#!/bin/bash
# zarnith-solve and zarnith-stuck where they cannot go on: a stuck game is exit 1 with the
# reason, and so said only when it is proved; a search cut short before it found a way is exit 3
# and says that nothing is proved; a file that cannot be loaded is exit 2 with the loader's
# reason, as the console says it, and so is a folder the survey cannot write its games to.
solve=$1
stuck=$2
dir=$(dirname "$0")
root=$(cd "$dir/../.." && pwd)
fail=0
check() { # expected-status expected-text command args...
    local want=$1 text=$2
    shift 2
    local err status
    err=$("$@" 2>&1 >/dev/null)
    status=$?
    if [[ $status -ne $want || $err != *"$text"* ]]; then
        echo "FAIL: $*: exit $status, said: $err"
        fail=1
    fi
}
for save in "$dir"/stuck-*.zsave; do
    check 1 "the goal final cannot be reached: no battle open can be won" "$solve" "$save"
    hint=$("$solve" "$save" --hint)
    [[ $hint == "The final level can no longer be won: no battle open can be won"* ]] ||
        { echo "FAIL: hint for $save: $hint"; fail=1; }
done
check 3 "no way to the goal final was found within the budget; it is not proved that there is none" \
    "$solve" "$dir/fire-lost-level2.zsave" --looked 20000
out=$("$solve" "$dir/fire-lost-level2.zsave" --looked 20000 2>/dev/null)
[[ -z $out ]] || { echo "FAIL: a search that found no way printed: $out"; fail=1; }
check 2 "cannot load /nonexistent/game.zsave: " "$solve" /nonexistent/game.zsave
check 2 "cannot load $dir/replay.cmake: " "$solve" "$dir/replay.cmake"
check 2 "usage: zarnith-solve" "$solve" --goal nowhere
check 2 "zarnith-stuck: cannot write the saved games to /nonexistent/folder: " \
    "$stuck" --games 1 --out /nonexistent/folder "$root/tests/scripts/walkthrough.zs"
check 2 "zarnith-stuck: cannot write the saved games to $dir/refuse.sh: not a folder" \
    "$stuck" --games 1 --out "$dir/refuse.sh" "$root/tests/scripts/walkthrough.zs"
exit $fail
