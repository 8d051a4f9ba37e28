#!/usr/bin/env bash
# Bad input to the console tools: each case is a command line, the exit status it must end
# with and the start of the first line it must say (on standard output, or on standard error
# when the output cannot be written), not counting the console's `box` lines.
# Usage: bad_input.sh ZARNITH-SCRIPT ZARNITH-MONKEY ZARNITH-SIGNATURE
set -u
export LC_ALL=C
script=$1 monkey=$2 signature=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bound=1048576
printf 'ok\n%*s\n' "$bound" '' | tr ' ' x >"$work/at_bound.zs"
printf 'ok\n%*s\n' "$((bound + 1))" '' | tr ' ' x >"$work/over_bound.zs"
printf 'click Bat.\000\001x\n' >"$work/nul.zs"
printf 'ok\ntick\nclick Start.ok\ntick 9223372036854775807\nexpect shown sel\n' >"$work/long_tick.zs"
printf 'tick 9223372036854775808\n' >"$work/huge_tick.zs"
printf 'tick ten\n' >"$work/bad_tick.zs"
: >"$work/empty.zs"
printf 'ok\nexpect Start.ok = "a\001\033[31mb"\n' >"$work/fail_controls.zs"
printf '\357\273\277ok\ntick\nclick Start.ok\ntick 3\nexpect shown sel\n' >"$work/bom.zs"
# A line of half a million one-letter words: its words take more memory than the limit below.
{ printf 'ok\n'; head -c 1048000 /dev/zero | tr '\0' x | sed 's/xx/x /g'; echo; } >"$work/words.zs"
walkthrough=$(dirname "$0")/../scripts/walkthrough.zs
over="the line is longer than $bound bytes"

failures=0
# check STATUS FIRST-LINE COMMAND...: the command runs through bash, so it may redirect.
check() {
    local want_status=$1 want_line=$2
    shift 2
    local output status line
    output=$(timeout 60 bash -c "$*" 2>&1)
    status=$?
    line=$(printf '%s\n' "$output" | grep -v -m1 '^box ' | head -c 300)
    if [[ $status != "$want_status" || $line != "$want_line"* ]]; then
        echo "FAIL: $*"
        echo "  expected status $want_status and a line starting: $want_line"
        echo "  got status $status and: $line"
        failures=$((failures + 1))
    else
        echo "ok: $*"
    fi
}

# The script console.
check 2 "error line 1: cannot read the script: Is a directory" "$script" "$work"
check 2 "error line 1: cannot read the script: Bad file descriptor" "$script" '<&-'
check 2 "error line 1: cannot read the script: Bad file descriptor" "$script" - '<&-'
check 2 "error line 1: cannot read the script: Input/output error" "$script" /proc/self/mem
check 2 "error: cannot open $work/missing.zs" "$script" "$work/missing.zs"
check 2 "error line 1: $over" "$script" /dev/zero
check 2 "error line 1: $over" "$script" '<' /dev/zero
check 2 "error line 2: unknown command \"xxxxxxxx" "$script" "$work/at_bound.zs"
check 2 "error line 2: $over" "$script" "$work/over_bound.zs"
check 2 'error line 1: unknown control "Bat.\x00\x01x"' "$script" "$work/nul.zs"
check 0 "1 passed, 0 failed" "$script" "$work/long_tick.zs"
check 2 'error line 1: expected a count, got "9223372036854775808"' "$script" "$work/huge_tick.zs"
check 2 'error line 1: expected a count, got "ten"' "$script" "$work/bad_tick.zs"
check 0 "0 passed, 0 failed" "$script" "$work/empty.zs"
check 1 'FAIL line 2: expected Start.ok = "a\x01\x1b[31mb", got "OK"' "$script" "$work/fail_controls.zs"
check 0 "1 passed, 0 failed" "$script" "$work/bom.zs"
# Under a limit of the address space, in the line format of every error. (Not in the sanitizer
# build, whose shadow memory alone is far larger than the limit.)
if [[ ${ZARNITH_SANITIZED:-0} != 1 ]]; then
    check 2 "error line 2: out of memory" prlimit --as=16777216 "$script" "$work/words.zs"
fi
check 2 "zarnith-script: cannot write the output" "$script" "$work/long_tick.zs" '>/dev/full'
check 2 "zarnith-script: cannot write the output" "$script" "$work/long_tick.zs" '>&-'
check 2 "usage: zarnith-script [FILE]" "$script" a b

# The monkey.
check 2 "$work line 1: cannot read the script: Is a directory" "$monkey" --replay "$work"
check 2 "$work line 1: cannot read the script: Is a directory" "$monkey" --steps 10 --from "$work"
check 2 "- line 1: cannot read the script: Bad file descriptor" "$monkey" --replay - '<&-'
check 2 "/dev/zero line 1: $over" "$monkey" --replay /dev/zero
check 2 "$work/over_bound.zs line 2: $over" "$monkey" --replay "$work/over_bound.zs"
check 2 "cannot open $work/missing.zs: No such file" "$monkey" --replay "$work/missing.zs"
check 2 "usage: zarnith-monkey" "$monkey" --seed 18446744073709551615 --seeds 2
check 2 "usage: zarnith-monkey" "$monkey" --seed 2 --seeds 18446744073709551615
check 0 "seed 18446744073709551615: 100 steps" "$monkey" --seed 18446744073709551615 --steps 100
check 2 "zarnith-monkey: cannot write the output" "$monkey" --steps 1000 '>/dev/full'
check 2 "zarnith-monkey: cannot write the output" "$monkey" --steps 1000 '>&-'

# The signature.
check 2 "error line 1: cannot read the script: Is a directory" "$signature" "$work"
check 2 "error line 1: cannot read the script: Bad file descriptor" "$signature" - '<&-'
check 2 "error line 1: $over" "$signature" /dev/zero
check 2 "cannot open $work/missing.zs" "$signature" "$work/missing.zs"
check 2 "zarnith-signature: cannot write the output" "$signature" "$walkthrough" '>/dev/full'
check 2 "zarnith-signature: cannot write the output" "$signature" "$walkthrough" '>&-'

echo "$failures failed"
[[ $failures == 0 ]]
