#!/usr/bin/env bash
# A player without a pointer, from the first moment to the end, with real key
# presses on the X display and no pointer event at all: the name typed goes
# into the search box at once, Enter chooses the game, then keys alone run
# step two and step three, copy the report, choose another drive (which the
# next detection measures) and close the program from its close button.
# Usage: keyboard_only_test.sh BUILD_DIR   (the x86_64 build; needs an X display)
set -u -o pipefail
build=$(cd "${1:?usage: keyboard_only_test.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work="$build/keyboard-only-test-work"
source "$root/outside/outside.sh"
lay_out_program "$work" 'Alpha 轻松,益智,0,0,0,0' 'Bravo 吃力,竞技,9999999,0,0,0'
key() { xdotool key --delay 60 "$@"; sleep 0.3; }
expect_focus() {
  local at
  at=$(driver focus)
  [ "$at" = "$2" ] && pass "$1: the focus is on $2" || fail "$1: the focus is on $at; expected: $2"
}
# The drive box's text: the last of the driver's three lines.
drive_text() { driver drive-box | tail -n 1; }

start_program "$work"
wait_main
sleep 0.5

expect_focus "at start" SearchBox
xdotool type --delay 60 Bravo
key Return
expect_focus "Enter in the search box" GameList

# --- Step two and step three ---
key Tab Tab Tab
expect_focus "three Tabs from the list" Step2Button
key Return
info=$(driver wait-text OsInfoLabel 60)
[ $? = 0 ] && pass "Enter on 第二步 detects: '$info'" || fail "Enter on 第二步 detected nothing"
# The steps are held until the scanning window has closed.
sleep 4
key Tab
expect_focus "Tab from 第二步" Step3Button
key Return
verdict=$(driver wait-text VerdictLabel 20)
[[ "$verdict" == 对不起，您的配置可能无法流畅运行Bravo* ]] &&
  pass "Enter on 第三步 gives the verdict: '$verdict'" || fail "the verdict reads '$verdict'"

# --- The report ---
driver set-clipboard before >/dev/null
key ctrl+c
pasted=$(driver clipboard)
grep -q '^游戏: Bravo 吃力$' <<<"$pasted" && grep -q "^结论: $verdict\$" <<<"$pasted" &&
  pass "Ctrl+C put the report on the clipboard" || fail "after Ctrl+C the clipboard holds: $pasted"

# --- Another drive, measured by the next detection ---
key shift+Tab shift+Tab
expect_focus "Shift+Tab twice from 第三步" Step1Button
key Return
[ "$(driver page)" = 1 ] && pass "Enter on 第一步 shows the first page" || fail "the page after 第一步: $(driver page)"
key shift+Tab
expect_focus "Shift+Tab from 第一步" DriveBox
before=$(drive_text)
key Down
[ "$(drive_text)" = "$before" ] && key Up
after=$(drive_text)
[ -n "$after" ] && [ "$after" != "$before" ] && pass "the arrow keys chose $after in place of $before" ||
  fail "the drive box still shows '$after' (before: '$before')"
key Tab Tab
expect_focus "two Tabs from the drive box" Step2Button
key Return
driver wait-text OsInfoLabel 60 >/dev/null
disk=$(driver text DiskInfoLabel)
[[ "$disk" == "${after:0:1}"盘* ]] && pass "the detection measured the chosen drive: '$disk'" ||
  fail "the disk line reads '$disk' after choosing $after"
sleep 4

# --- Through the link and the small buttons to the close button ---
key Tab Tab
expect_focus "Tab from 第三步" HomePageLink
key Tab
expect_focus "Tab from the link" MinimizeButton
key Tab
expect_focus "Tab from 最小化" CloseButton
key Return
for _ in $(seq 50); do kill -0 $program 2>/dev/null || break; sleep 0.2; done
if kill -0 $program 2>/dev/null; then
  fail "Enter on the close button did not close the program"
else
  program_ended "Enter on the close button closed the program"
fi
report
