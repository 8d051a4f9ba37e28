#!/bin/bash
# zarnith-stuck over the walkthrough, the fuzzer's seeds and 300 seeded random players: the
# stuck games it proves are the ones every such survey finds, with nothing to rest or buy with.
stuck=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$("$stuck" --games 300 --battles 12 "$root/tests/scripts/walkthrough.zs" \
    "$root"/fuzz/load_seeds/*.zsave) || { echo "zarnith-stuck failed"; exit 1; }
echo "$out"
grep -q "^4034 settled main-menu states: 284 of the walkthrough, .* 25 stuck$" <<<"$out" &&
    grep -q "^every stuck state: campaign level 2 to 2, HP at most 1, .*money at most 0, .*tents at most 0, battle items at most 0$" <<<"$out" &&
    grep -q "^campaign2-hp1: no battle open can be won with HP 1 of " <<<"$out"
