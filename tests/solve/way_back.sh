#!/bin/bash
# From each stuck game that its script played to (tests/solve/play/stuck-*.zs), the hint's own
# offer goes back to a point of the timeline kept beside it from which the solver wins the final
# level: the hint says that the game can no longer be won and offers the point, the console goes
# back to it (`goback N`), and the way that zarnith-solve finds from there replays to the end.
solve=$1
console=$2
dir=$(cd "$(dirname "$0")" && pwd)
work=$3
fail=0
rm -rf "$work" && mkdir -p "$work" || exit 2
for save in "$dir"/stuck-*.zsave; do
    name=$(basename "$save" .zsave)
    [[ -f $dir/$name.ztimeline ]] || continue
    hint=$("$solve" "$save" --hint 2>"$work/$name.err")
    point=$(sed -n 's/^point to go back to: //p' "$work/$name.err")
    if [[ $hint != "The final level can no longer be won: "*" Go back to "*", from where it can?" ||
        -z $point ]]; then
        echo "FAIL: $name: no way back offered: $hint"
        fail=1
        continue
    fi
    printf 'load %s\ngoback %s\nsave %s\n' "$save" "$point" "$work/$name-back.zsave" |
        "$console" - >"$work/$name-back.out" ||
        { echo "FAIL: $name: cannot go back to point $point"; cat "$work/$name-back.out"; fail=1; continue; }
    if ! "$solve" "$work/$name-back.zsave" >"$work/$name-way.zs" 2>"$work/$name-way.err"; then
        echo "FAIL: $name: from point $point the solver finds no way: $(cat "$work/$name-way.err")"
        fail=1
        continue
    fi
    if ! "$console" "$work/$name-way.zs" >"$work/$name-way.out"; then
        echo "FAIL: $name: the way from point $point does not win: $(tail -3 "$work/$name-way.out")"
        fail=1
        continue
    fi
    grep -q '^expect sel.me visible$' "$work/$name-way.zs" ||
        { echo "FAIL: $name: the way does not end at the final level"; fail=1; }
    echo "$name: back to point $point, then $(sed -n 's/^battles: //p' "$work/$name-way.err") battles to the final level"
done
exit $fail
