#!/usr/bin/env bash
# Every game judged at once, with the real program and a catalogue of its
# own: before step two the list shows no count; after it, back on step one,
# the count of the games that run; and the report Ctrl+C copies for a short
# game says what it falls short by and what to raise.
# Usage: judged_list_test.sh BUILD_DIR   (needs an X display)
set -u -o pipefail
build=$(cd "${1:?usage: judged_list_test.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work="$build/judged-list-test-work"
source "$root/outside/outside.sh"
# Requirements of 0 are met by any machine, 999999 by none.
lay_out_program "$work" \
  '零要求,休闲,0,0,0,0' \
  '缺磁盘,动作,0,0,0,999999' \
  '缺内存,动作,0,999999,0,0'
start_program "$work"
wait_main 90

count=$(driver text RunsCountLabel)
[[ "$count" != *本机可以流畅运行* ]] && pass "no count before step two" ||
  fail "a count before step two: $count"

driver search 零要求 >/dev/null
driver step 2 >/dev/null
# Step one is refused while the scanning window shows.
for _ in 1 2 3 4 5 6 7 8 9 10; do
  sleep 1
  driver step 1 >/dev/null 2>&1 && [ "$(driver page)" = 1 ] && break
done
count=$(driver text RunsCountLabel)
[ "$count" = "本机可以流畅运行 1 / 3 款游戏" ] && pass "the count after step two: $count" ||
  fail "the count after step two: $count"

driver check 缺内存 >/dev/null
# Real key presses go to the window under the pointer's focus: a click on a
# free point of the page first.
xdotool mousemove $((mx + 560)) $((my + 60)) click 1
sleep 0.5
driver set-clipboard "before" >/dev/null
xdotool key --delay 60 ctrl+c
sleep 0.5
pasted=$(driver clipboard)
for pattern in '内存: 需要 999999 MB · 本机 [0-9]+ MB  未通过 · 内存还差 [0-9]+ MB' \
  '内存: 至少 999999 MB'; do
  grep -qE "^$pattern\$" <<<"$pasted" && pass "the report has: $pattern" ||
    fail "the report lacks '$pattern': $pasted"
done
close_program
report
