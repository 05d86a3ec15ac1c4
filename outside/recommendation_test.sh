#!/usr/bin/env bash
# Minimum, recommended and this computer side by side, with the real program
# and a catalogue of its own: a game whose every recommended value is met,
# one whose minimum is met but one recommended value not, one whose minimum
# fails where it recommends nothing, and one that recommends nothing at all.
# For each, the verdict page's lines and sentences as `vantrel-driver check`
# reads them, and the report that Ctrl+C puts on the clipboard. A shot of
# each verdict page is left in BUILD_DIR/recommendation-test/ to look at.
# Usage: recommendation_test.sh BUILD_DIR   (needs an X display)
set -u -o pipefail
build=$(cd "${1:?usage: recommendation_test.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work="$build/recommendation-test-work"
shots="$build/recommendation-test"
source "$root/outside/outside.sh"
# Requirements of 1 are met by any machine, 999999 by none.
catalogue_columns=10 lay_out_program "$work" \
  '甲全达,动作,1,1,1,1,1,1,1,1' \
  '乙未达,动作,1,1,1,1,1,999999,1,1' \
  '丙缺内存,动作,1,999999,1,1,1,,1,1' \
  '丁不推荐,动作,1,1,1,1,,,,'
mkdir -p "$shots"

start_program "$work"
wait_main

# field NAME TEXT: the driver's line NAME: from its output TEXT.
field() { sed -n "s/^$1: //p" <<<"$2"; }

# expect_page GAME VERDICT RECOMMENDATION SENTENCES: the verdict, the line
# below it (none where RECOMMENDATION is empty) and the four result lines'
# sentences, CPU, memory, video and disk, each followed by figures as the
# page writes them.
expect_page() {
  local game=$1 verdict=$2 recommendation=$3 checked line i
  shift 3
  driver step 1 >/dev/null || fail "$game: no way back to the first page"
  checked=$(driver check "$game")
  [ "$(field verdict "$checked")" = "$verdict" ] && pass "$game: $verdict" ||
    fail "$game: the verdict: $checked"
  [ "$(field recommendation "$checked")" = "$recommendation" ] &&
    pass "$game: the recommendation's line: ${recommendation:-none}" ||
    fail "$game: the recommendation's line: $checked"
  i=0
  for line in cpu memory video disk; do
    text=$(field $line "$checked")
    [[ "$text" == "$1"* ]] && grep -qE "^$result_line\$" <<<"$text" &&
      [[ "${text#"$1"}" != 未达推荐* ]] &&
      pass "$game: the $line line: $text" || fail "$game: the $line line: $text (expected $1)"
    shift
  done
  import -window root -crop "${mw}x${mh}+${mx}+${my}" +repage "$shots/$game.png"
}

# expect_report GAME PATTERN...: Ctrl+C puts a report on the clipboard that
# names the game and holds a line matching each PATTERN.
expect_report() {
  local game=$1 pasted pattern
  shift
  # Real key presses go to the window under the pointer's focus: a click on
  # a free point of the page first.
  xdotool mousemove $((mx + 560)) $((my + 60)) click 1
  sleep 0.5
  driver set-clipboard "before" >/dev/null
  xdotool key --delay 60 ctrl+c
  sleep 0.5
  pasted=$(driver clipboard)
  grep -q "^游戏: $game\$" <<<"$pasted" || fail "$game: the report names no game: $pasted"
  for pattern in "$@"; do
    grep -qE "^$pattern\$" <<<"$pasted" && pass "$game: the report has: $pattern" ||
      fail "$game: the report lacks '$pattern': $pasted"
  done
}

expect_page 甲全达 "恭喜您，您的配置可以流畅运行甲全达！" "推荐配置：全部达到" \
  "CPU检测通过！" "内存检测通过！" "显卡检测通过！" "磁盘空间检测通过！"
expect_report 甲全达 "CPU: 需要 1 MHz · 推荐 1 MHz · 本机 [0-9]+ MHz  通过" \
  "磁盘空间: 需要 1 GB · 推荐 1 GB · 本机 [0-9]+ GB  通过" "推荐配置: 全部达到"

expect_page 乙未达 "恭喜您，您的配置可以流畅运行乙未达！" "推荐配置：内存未达到" \
  "CPU检测通过！" "内存检测通过！未达推荐" "显卡检测通过！" "磁盘空间检测通过！"
expect_report 乙未达 "内存: 需要 1 MB · 推荐 999999 MB · 本机 [0-9]+ MB  通过，未达推荐 · 内存距推荐还差 [0-9]+ MB" \
  "内存: 推荐 999999 MB" \
  "显卡: 需要 1 MB · 推荐 1 MB · 本机 -?[0-9]+ MB  通过" \
  "结论: 恭喜您，您的配置可以流畅运行乙未达！" "推荐配置: 内存未达到"

expect_page 丙缺内存 "对不起，您的配置可能无法流畅运行丙缺内存！" "推荐配置：内存未达到" \
  "CPU检测通过！" "内存检测未通过！" "显卡检测通过！" "磁盘空间检测通过！"
expect_report 丙缺内存 "内存: 需要 999999 MB · 本机 [0-9]+ MB  未通过 · 内存还差 [0-9]+ MB" \
  "内存: 至少 999999 MB" \
  "结论: 对不起，您的配置可能无法流畅运行丙缺内存！" "推荐配置: 内存未达到"

expect_page 丁不推荐 "恭喜您，您的配置可以流畅运行丁不推荐！" "" \
  "CPU检测通过！" "内存检测通过！" "显卡检测通过！" "磁盘空间检测通过！"
expect_report 丁不推荐 "CPU: 需要 1 MHz · 本机 [0-9]+ MHz  通过" \
  "结论: 恭喜您，您的配置可以流畅运行丁不推荐！"
grep -qE "推荐配置|· 推荐|未达推荐" <<<"$(driver clipboard)" && fail "丁不推荐: the report speaks of a recommendation" ||
  pass "丁不推荐: the report says nothing of a recommendation"

close_program
report
