#!/usr/bin/env bash
# What a screen reader hears, read from another process as one reads it
# (each window's client object: its role and name): the splash, every
# control of the main window on each page, the game list's rows, the
# scanning window; the win events that tell it the scanning window has come
# and the verdict has appeared; and the keyboard's place at start. Run again
# at 192 DPI and under code page 1252 (VANTREL_DPI, VANTREL_LANG).
# Usage: accessibility_test.sh BUILD_DIR   (the x86_64 build; needs an X display)
set -u -o pipefail
build=$(cd "${1:?usage: accessibility_test.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work="$build/accessibility-test-work${VANTREL_DPI:+-dpi$VANTREL_DPI}${VANTREL_LANG:+-$VANTREL_LANG}"
source "$root/outside/outside.sh"
lay_out_program "$work" 'Alpha 轻松,益智,0,0,0,0' 'Bravo 吃力,竞技,9999999,0,0,0'

# heard LINES NAME: the "role|name|value|state" the driver printed for NAME
# (the first such line).
heard() { sed -n "s/^$2|//p" <<<"$1" | head -1; }
# expect LINES NAME ROLE NAME_PATTERN: NAME is heard with that role and a
# name matching the extended pattern, whole.
expect() {
  local said role name
  said=$(heard "$1" "$2")
  IFS='|' read -r role name _ <<<"$said"
  [ "$role" = "$3" ] && [[ "$name" =~ ^$4$ ]] && pass "$2: $role \"$name\"" ||
    fail "$2 is heard as '${said:-nothing}'; expected: $3 \"$4\""
}

# expect_child LINES ROLE NAME_PATTERN: a window inside the form is heard so.
expect_child() {
  grep -Eq "^child\|$2\|$3\|" <<<"$1" && pass "a child of the form: $2 \"$3\"" ||
    fail "no child of the form is heard as $2 \"$3\"; heard: $(grep '^child|' <<<"$1" | tr '\n' ';')"
}

# The splash stays three seconds: its reader is started first, and waits for
# it, in the prefix made beforehand.
"$root/tools/wine-prefix" || { echo "FAIL: no Wine prefix"; exit 1; }
driver accessible-form 60 >"$work/splash.txt" &
reading=$!
start_program "$work"
wait_rect splash_place wait-form 30
wait $reading
splash=$(cat "$work/splash.txt")
expect "$splash" form dialog 'Vantrel游戏硬件配置检测器 正在启动'
expect_child "$splash" 'progress bar' '正在启动'
grep -Eq '^child\|progress bar\|正在启动\|[0-9]+%\|' <<<"$splash" &&
  pass "the loading bar says how far it has come" || fail "the loading bar's value: $(grep '^child|' <<<"$splash")"
wait_main

# --- The first page: every control, shown or hidden, has its name ---
first=$(driver accessible)
while IFS='|' read -r name role pattern; do
  expect "$first" "$name" "$role" "$pattern"
done <<'EOF'
Step1Button|push button|第一步 选择游戏
Step2Button|push button|第二步 检测配置
Step3Button|push button|第三步 查看结果
CloseButton|push button|关闭
MinimizeButton|push button|最小化
SearchBox|editable text|搜索游戏
SearchButton|push button|搜索
GameList|list|游戏列表
DriveBox|combo box|检测磁盘
HomePageLink|link|访问 Vantrel 官方网站
VersionLabel|static text|V1.1
NoticeLabel|static text|Vantrel 工作室出品 · 结果仅供参考
VerdictPicture|graphic|检测结果
CpuInfoLabel|static text|处理器：
MemoryInfoLabel|static text|内存：
EOF
items=$(sed -n 's/^GameList.item|//p' <<<"$first" | cut -d'|' -f1,2 | tr '\n' ';')
[ "$items" = "list item|Alpha 轻松, 益智;list item|Bravo 吃力, 竞技;" ] &&
  pass "the list's rows are read with their columns: $items" || fail "the list's rows: '$items'"
# The drive box's value is the drive it shows.
drive=$(heard "$first" DriveBox | cut -d'|' -f3)
[[ "$drive" =~ ^[A-Z]: ]] && pass "the drive box's value: $drive" || fail "the drive box's value: '$drive'"
# No control is heard without a name, but the line of a recommendation no
# game has made yet.
nameless=$(grep -v '^GameList.item|' <<<"$first" | awk -F'|' '$3 == "" && $1 != "RecommendationLabel" {print $1}' | tr '\n' ' ')
[ -z "$nameless" ] && pass "every control has a name" || fail "controls without a name: $nameless"

# --- The keyboard is in the search box from the start ---
at=$(driver focus)
[ "$at" = SearchBox ] && pass "the focus starts in the search box" || fail "the focus starts on $at"

# --- Announcements, heard from another process while the steps run ---
events="$work/events.txt"
# Straight into the file, each line as the driver flushes it: the watch is
# ended from outside once the verdict is in.
"$root/tools/wine-run" "$build/bin/vantrel-driver.exe" win-events 120 >"$events" 2>/dev/null &
watcher=$!
for _ in $(seq 50); do grep -q '^watching' "$events" 2>/dev/null && break; sleep 0.2; done

driver search Bravo >/dev/null || fail "the search for Bravo"
# The scanning window, and the step buttons while it shows. A reading from
# another process is slow on a busy machine: where the window closed before
# all was read, the next detection's window is read.
for attempt in 1 2 3; do
  driver accessible-form 60 >"$work/scanning.txt" &
  reading=$!
  sleep 1
  driver step 2 >/dev/null || fail "step two"
  wait $reading
  scanning=$(cat "$work/scanning.txt")
  grep -q '^still|shown' <<<"$scanning" && break
  echo "the scanning window closed before it was all read (reading $attempt)"
  sleep 1
done
expect "$scanning" form alert '正在检测您的硬件，请稍候'
expect_child "$scanning" graphic '检测进行中'
expect_child "$scanning" 'static text' '正在检测您的硬件，请稍候\.\.\..*'
for step in Step1Button Step2Button Step3Button; do
  [ "$(heard "$scanning" $step | cut -d'|' -f4)" = unavailable ] &&
    pass "$step is unavailable while the scanning window shows" ||
    fail "$step while the scanning window shows: $(heard "$scanning" $step)"
done

second=$(driver accessible)
expect "$second" CpuInfoLabel 'static text' '处理器：.+'
expect "$second" MemoryInfoLabel 'static text' '内存：[0-9]+ MB'
expect "$second" DiskInfoLabel 'static text' '磁盘空间：.+'
expect "$second" OsInfoLabel 'static text' '操作系统：.+'
[ -z "$(heard "$second" Step2Button | cut -d'|' -f4)" ] &&
  pass "the steps are available again once the detection has ended" ||
  fail "Step2Button after the detection: $(heard "$second" Step2Button)"

driver step 3 >/dev/null || fail "step three"
third=$(driver accessible)
sentence='对不起，您的配置可能无法流畅运行Bravo 吃力！'
expect "$third" VerdictLabel 'static text' "$sentence"
expect "$third" VerdictPicture graphic '可能无法流畅运行'
# Each result line whole, whatever it shows: the sentence and every figure.
expect "$third" CpuResultLabel 'static text' 'CPU检测未通过！ 需要 9999999 MHz · 本机 [0-9]+ MHz · CPU还差 [0-9]+ MHz'
expect "$third" MemoryResultLabel 'static text' '内存检测通过！ 需要 0 MB · 本机 [0-9]+ MB'
expect "$third" DiskResultLabel 'static text' '磁盘空间检测通过！ 需要 0 GB · 本机 [0-9]+ GB'
shown=$(driver text CpuResultLabel)
[[ "$shown" != *"需要 9999999 MHz"* ]] &&
  pass "the processor's line shows a shorter form ('$shown') than it is read in" ||
  fail "the processor's line shows its whole form, which this game was chosen to cut: '$shown'"

# Back on step one after a detection, each row is read with its outcome.
driver step 1 >/dev/null || fail "step one"
items=$(driver accessible | sed -n 's/^GameList.item|//p' | cut -d'|' -f1,2 | tr '\n' ';')
[ "$items" = "list item|Alpha 轻松, 益智, 可以流畅运行;list item|Bravo 吃力, 竞技, 可能无法流畅运行;" ] &&
  pass "after step two the list's rows are read with their outcomes: $items" ||
  fail "after step two, the list's rows: '$items'"

sleep 2
end_tree $watcher
wait $watcher 2>/dev/null
tr -d '\r' <"$events" >"$events.lines"
events="$events.lines"
grep -qx 'alert alert|正在检测您的硬件，请稍候' "$events" &&
  pass "the scanning window is announced as it shows" ||
  fail "no alert for the scanning window; events: $(tr '\n' ';' <"$events")"
grep -Eqx "(show|name) static text\|$sentence" "$events" &&
  pass "the verdict is announced with its sentence" ||
  fail "the verdict was not announced; events: $(tr '\n' ';' <"$events")"

close_program
report
