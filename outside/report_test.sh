#!/usr/bin/env bash
# The verdict a player can act on, with the real program and real input on
# the X display: the four result lines carry the required and detected
# figures, and Ctrl+C and the right-click menu's "复制检测报告" put a report
# on the clipboard that names the game and the verdict.
# Usage: report_test.sh BUILD_DIR   (needs an X display)
set -u -o pipefail
build=$(cd "${1:?usage: report_test.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work="$build/report-test-work"
source "$root/outside/outside.sh"
lay_out_program "$work" '报告测试游戏,益智,1,1,1,999999'

start_program "$work"
wait_main

checked=$(driver check 报告测试游戏)
sentence=$(sed -n 's/^verdict: //p' <<<"$checked")
[ "$sentence" = "对不起，您的配置无法运行报告测试游戏！" ] && pass "the verdict: $sentence" ||
  fail "the verdict: $checked"
for line in cpu memory video disk; do
  text=$(sed -n "s/^$line: //p" <<<"$checked")
  grep -Eq '^.+检测(未)?通过！ (需要 [0-9]+ (MHz|MB|GB) · 本机 [0-9]+ (MHz|MB|GB)|需[0-9]+/有[0-9]+(MHz|MB|GB))$' <<<"$text" &&
    pass "the $line line carries the figures: $text" || fail "the $line line: $text"
done
grep -Eq '^disk: 磁盘空间检测未通过！ 需(要 )?999999' <<<"$checked" &&
  pass "the disk line names the required 999999 GB" || fail "the disk line: $checked"

# expect_report HOW: the clipboard holds the report after HOW.
expect_report() {
  local pasted
  pasted=$(driver clipboard)
  grep -q '^游戏: 报告测试游戏$' <<<"$pasted" && grep -q "^结论: $sentence\$" <<<"$pasted" &&
    grep -q '^磁盘空间: 需要 999999 GB · 本机 [0-9]* GB  未通过 · 磁盘空间还差 [0-9]* GB$' <<<"$pasted" &&
    grep -q '^磁盘空间: 至少 999999 GB$' <<<"$pasted" &&
    pass "$1 put the report on the clipboard" ||
    fail "$1: the clipboard holds: $pasted"
}

# Real key presses go to the window under the pointer's focus: click a free
# point of the page first (the window is dragged by its body, so a click
# there leaves everything as it was).
xdotool mousemove $((mx + 560)) $((my + 60)) click 1
sleep 0.5
driver set-clipboard "before" >/dev/null
xdotool key --delay 60 ctrl+c
sleep 0.5
expect_report "Ctrl+C"

driver set-clipboard "before" >/dev/null
xdotool mousemove $((mx + 560)) $((my + 60)) click 3
sleep 0.8
xdotool key --delay 60 Down Return
sleep 0.5
expect_report "the right-click menu's entry"

close_program
report
