#!/usr/bin/env bash
# The keyboard as a player uses it, with real key presses on the X display
# and the real program: Tab and Shift+Tab walk the controls in order, Enter
# in the search box searches, Enter and Space press the focused button, the
# focus comes back to its control after an error box, a game picked with the
# arrow keys is the game chosen, Escape closes.
# Usage: keyboard_test.sh BUILD_DIR   (the x86_64 build; needs an X display)
set -u -o pipefail
build=$(cd "${1:?usage: keyboard_test.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work="$build/keyboard-test-work"
source "$root/outside/outside.sh"
lay_out_program "$work" 'Alpha 轻松,益智,0,0,0,0' 'Bravo 吃力,竞技,9999999,0,0,0'
# Real key presses, each given time to arrive before the next.
key() { xdotool key --delay 60 "$@"; sleep 0.3; }

# expect_focus WHAT NAME: the focus is on the control NAME after WHAT.
expect_focus() {
  local at
  at=$(driver focus)
  [ "$at" = "$2" ] && pass "$1: the focus is on $2" || fail "$1: the focus is on $at; expected: $2"
}

start_program "$work"
wait_main
sleep 0.5

# --- Tab order on the first page, from the search box round and back ---
expect_focus "at start" SearchBox
order=(SearchButton GameList DriveBox Step1Button Step2Button Step3Button HomePageLink
  MinimizeButton CloseButton SearchBox)
for spot in "${order[@]}"; do
  key Tab
  expect_focus "Tab" "$spot"
done
for spot in CloseButton MinimizeButton HomePageLink Step3Button Step2Button; do
  key shift+Tab
  expect_focus "Shift+Tab" "$spot"
done

# --- Enter on 第二步 before a game is chosen: the refusal, then the focus back ---
key Return
said=$(driver error-box 10)
[ $? = 0 ] && [ "$said" = "请您先选择游戏！" ] && pass "Enter on 第二步 presses it: '$said'" ||
  fail "Enter on 第二步 shows '$said'"
key Return
sleep 0.5
expect_focus "the error box closed" Step2Button

# --- A game picked with the arrow keys is the game chosen ---
key shift+Tab shift+Tab shift+Tab
expect_focus "Shift+Tab from 第二步" GameList
key Down
key Tab Tab Tab
expect_focus "Tab from the list" Step2Button
key space
info=$(driver wait-text OsInfoLabel 60)
[ $? = 0 ] && pass "Space on 第二步 after Down in the list detects: '$info'" ||
  fail "Space on 第二步 after Down in the list detected nothing: '$(driver error-box 1)'"
sleep 4
key Tab
key space
verdict=$(driver wait-text VerdictLabel 20)
[ $? = 0 ] && [ "$verdict" = "恭喜您，您的配置可以流畅运行Alpha 轻松！" ] &&
  pass "the verdict is the keys' game: '$verdict'" || fail "the verdict reads '$verdict'"
# Back to the first page, the focus on 第二步 as before.
key shift+Tab shift+Tab
key space
key Tab
expect_focus "第一步" Step2Button

# --- Enter in the search box searches ---
key Tab Tab Tab Tab Tab
expect_focus "Tab from 第二步 round to the start" SearchBox
xdotool type --delay 60 Bravo
key Return
expect_focus "Enter in the search box" GameList

# --- Space on 第二步 and on 第三步 ---
key Tab Tab Tab
expect_focus "Tab from the list" Step2Button
key space
info=$(driver wait-text OsInfoLabel 60)
[ $? = 0 ] && pass "Space on 第二步 detects: '$info'" || fail "Space on 第二步 detected nothing"
# The detection ends some time before the scanning window closes.
sleep 4
expect_focus "the detection ended" Step2Button
key Tab
key space
verdict=$(driver wait-text VerdictLabel 20)
[ $? = 0 ] && [[ "$verdict" == 对不起，您的配置可能无法流畅运行* ]] &&
  pass "Space on 第三步 evaluates the game found: '$verdict'" ||
  fail "the verdict reads '$verdict'"
expect_focus "step three" Step3Button

# --- Escape closes the program ---
key Escape
for _ in $(seq 50); do kill -0 $program 2>/dev/null || break; sleep 0.2; done
if kill -0 $program 2>/dev/null; then
  fail "Escape did not close the program"
else
  program_ended "Escape closed the program"
fi
report
