#!/usr/bin/env bash
# A shortened result line shows its whole text in a tooltip under the real
# pointer, also on the first visit after the player has switched games: four
# games each fail one requirement by a figure too wide for its line, and for
# every ordered pair of them the first game's verdict is shown, then 第一步,
# the second game searched and 第三步; the pointer is moved with xdotool onto
# the second game's failing line and must bring up a tooltip that holds the
# whole line, which goes again when the pointer leaves the line and when a
# click on 第一步 changes the page. A screenshot of each pair's page is saved.
# Usage: tooltip_test.sh BUILD_DIR [SHOT_DIR]   (needs an X display; the shots
#        go to BUILD_DIR/tooltip-test unless SHOT_DIR is given)
set -u -o pipefail
build=$(cd "${1:?usage: tooltip_test.sh BUILD_DIR [SHOT_DIR]}" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
shots=${2:-$build/tooltip-test}
work="$build/tooltip-test-work"
source "$root/outside/outside.sh"
# Each game, the line it fails, that line's sentence and the required figure
# as the line words it. The rest of each game's requirements are 0.
games=(
  "大内存 MemoryResultLabel 内存检测未通过！ 131072 MB"
  "大CPU CpuResultLabel CPU检测未通过！ 100000 MHz"
  "大显存 VideoResultLabel 显卡检测未通过！ 65536 MB"
  "大磁盘 DiskResultLabel 磁盘空间检测未通过！ 2000 GB"
)
lay_out_program "$work" '大内存,测试,0,131072,0,0' '大CPU,测试,100000,0,0,0' \
  '大显存,测试,0,0,65536,0' '大磁盘,测试,0,0,0,2000'
rm -rf "$shots"
mkdir -p "$shots"

start_program "$work"
wait_main
# A point on the page's background, away from every control.
park() { xdotool mousemove $((mx + 300)) $((my + 60)); }
park
# step N: the driver presses step N; a refusal ends the test.
step() { driver step "$1" >/dev/null || { fail "step $1 was refused"; report; }; }
# verdict_of GAME: from any page, the game's verdict page.
verdict_of() {
  step 1
  driver search "$1" >/dev/null || { fail "searching $1"; report; }
  step 3
}
driver search 大内存 >/dev/null || fail "searching 大内存"
step 2

tried=0 missing=0
for first in "${games[@]}"; do
  for second in "${games[@]}"; do
    [ "$first" = "$second" ] && continue
    read -r from _ <<<"$first"
    read -r game line sentence required unit <<<"$second"
    pair="$from, then $game"
    tried=$((tried + 1))
    verdict_of "$from"
    verdict_of "$game"
    shown=$(driver text "$line")
    if [[ "$shown" != "$sentence "* ]] || [[ "$shown" == *"需要 "* ]]; then
      fail "$pair: the $line is not the shortened failing line this test needs: '$shown'"
      continue
    fi
    xdotool mousemove $(centre "$line")
    # The tooltip's delay is half a second; the driver waits up to three.
    said=$(driver tooltip 3)
    code=$?
    import -window root -crop "$((mw + 200))x$((mh + 60))+$mx+$my" +repage "$shots/$tried.png"
    rect=$(head -n 1 <<<"$said")
    tip=$(tail -n +2 <<<"$said")
    if [ $code = 0 ] && is_rect "$rect" && [[ "$tip" == "$sentence 需要 $required $unit · 本机 "* ]]; then
      pass "$pair: over the line '$shown' the tooltip reads '$tip' ($tried.png)"
    elif [ $code = 0 ]; then
      fail "$pair: over the line '$shown' a tooltip reads: $said"
    else
      fail "$pair: no tooltip over the line '$shown' ($tried.png): $said"
      missing=$((missing + 1))
    fi
    park
    sleep 0.5
    driver tooltip 0 >/dev/null && fail "$pair: the tooltip stays after the pointer left the line"
  done
done
echo "$missing of $tried ordered pairs showed no tooltip; screenshots: $shots"

# A tip that shows goes with its page: back on the last pair's line, the
# pointer leaves it for 第一步 and clicks it.
xdotool mousemove $(centre "$line")
if driver tooltip 3 >/dev/null; then
  xdotool mousemove $(centre Step1Button) click 1
  sleep 1
  if [ "$(driver controls | awk '$1 == "SearchBox" { print $6 }')" != 1 ]; then
    fail "a click on 第一步 did not show the first page"
  elif driver tooltip 0 >/dev/null; then
    fail "the tooltip stays on the first page"
  else
    pass "the tooltip went with its page when 第一步 was clicked"
  fi
else
  fail "no tooltip over the $line before the click on 第一步"
fi
park

close_program
report
