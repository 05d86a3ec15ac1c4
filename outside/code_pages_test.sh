#!/usr/bin/env bash
# The program reads the same whatever the system's code page for programs
# that are not Unicode: Simplified Chinese (936), Traditional Chinese (950)
# and Western (1252), as Wine takes them from the locale. Under each of the
# other two, the look test's pages must be pixel for pixel the pages it shot
# under 936 (the look test's own run), but for the blinking text caret's
# place, and the report test (the copied
# report), the tooltip test (the result lines' tooltips) and the end-to-end
# test (searches typed in Chinese, message boxes, the verdicts) must pass as
# they do under 936.
# Usage: code_pages_test.sh BUILD_DIR END_TO_END_EXE   (needs an X display;
#        run after the look test, whose shots it compares with)
set -u
build=$(cd "${1:?usage: code_pages_test.sh BUILD_DIR END_TO_END_EXE}" && pwd)
end_to_end=${2:?usage: code_pages_test.sh BUILD_DIR END_TO_END_EXE}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/outside/outside.sh"
reference="$build/look-test"
# The pages; the splash and the scanning window move while they are shot.
pages=(step1 step2 step3-green step3-orange step3-red)
for page in "${pages[@]}"; do
  [ -f "$reference/$page.png" ] || { echo "FAIL: no $page.png of the look test under 936 in $reference"; exit 1; }
done

# within_free_space PAGE: every pixel by which the page differs from the one
# under 936 lies in the line that shows the disk's free space (the disk
# line on step two, the disk's result on step three). The test runs minutes
# after the look test, on the machine's real disk, whose free space may
# cross a whole gigabyte meanwhile.
within_free_space() {
  local line x y w h dw dh dx dy
  case $1 in
    step2) line=DiskInfoLabel ;;
    step3-*) line=DiskResultLabel ;;
    *) return 1 ;;
  esac
  read -r x y w h < <(sed -n "s/^$line //p" "$reference/controls.txt")
  [ -n "${h:-}" ] || return 1
  read -r dw dh dx dy < <(convert "$reference/$1.png" "$shots/$1.png" -compose difference -composite \
    -threshold 0 -trim -format '%w %h %X %Y' info: 2>/dev/null | tr -d +)
  [ -n "${dy:-}" ] && [ "$dx" -ge "$x" ] && [ "$dy" -ge "$y" ] &&
    [ $((dx + dw)) -le $((x + w)) ] && [ $((dy + dh)) -le $((y + h)) ]
}

# without_caret PAGE PICTURE OUT: the picture with the place of the text
# caret painted over, where either run of the look test found one in the
# page. The caret blinks, so it may be lit in one shot and not the other;
# every other pixel is compared.
without_caret() {
  local draw=() x y w h dir
  for dir in "$reference" "$shots"; do
    read -r x y w h < <(sed -n "s/^$1 //p" "$dir/caret.txt" 2>/dev/null)
    # A caret is a thin bar; anything else is not left out.
    [[ "${w:-}" =~ ^[0-9]+$ ]] && [ "$w" -le 8 ] &&
      draw+=(-draw "rectangle $((x - 1)),$((y - 1)),$((x + w)),$((y + h))")
  done
  convert "$2" -fill magenta "${draw[@]}" "$3"
}

for locale in zh_TW.UTF-8:950 en_US.UTF-8:1252; do
  lang=${locale%%:*} code_page=${locale##*:}
  export VANTREL_LANG=$lang
  said=$(driver code-page)
  [ "$said" = "$code_page" ] && pass "$lang runs programs in code page $code_page" ||
    { fail "$lang gives code page '$said', not $code_page"; continue; }
  shots="$build/code-page-$code_page"
  if bash "$root/outside/look_test.sh" "$build" "$shots" >"$shots.look.log" 2>&1; then
    pass "$code_page: the look test"
  else
    fail "$code_page: the look test (its lines in $shots.look.log):"
    grep '^FAIL' "$shots.look.log"
  fi
  for page in "${pages[@]}"; do
    without_caret "$page" "$reference/$page.png" "$shots/$page.reference-without-caret.png"
    without_caret "$page" "$shots/$page.png" "$shots/$page.without-caret.png"
    differ=$(compare -metric AE "$shots/$page.reference-without-caret.png" "$shots/$page.without-caret.png" null: 2>&1 | cut -d' ' -f1)
    if [ "$differ" = 0 ]; then
      pass "$code_page: $page is the page shot under 936"
    elif within_free_space "$page"; then
      pass "$code_page: $page is the page shot under 936 but for the disk's free space, which changed meanwhile ($differ pixels, all in its figure)"
    else
      fail "$code_page: $page differs from the page under 936 in $differ pixels ($shots/$page.png)"
    fi
  done
  bash "$root/outside/report_test.sh" "$build" >"$shots.report.log" 2>&1 &&
    pass "$code_page: the report test" ||
    { fail "$code_page: the report test:"; grep '^FAIL' "$shots.report.log"; }
  bash "$root/outside/tooltip_test.sh" "$build" "$shots/tooltip" >"$shots.tooltip.log" 2>&1 &&
    pass "$code_page: the tooltip test" ||
    { fail "$code_page: the tooltip test:"; grep '^FAIL' "$shots.tooltip.log"; }
  "$root/tools/wine-run" "$end_to_end" >"$shots.end-to-end.log" 2>&1 &&
    pass "$code_page: the end-to-end test" ||
    { fail "$code_page: the end-to-end test:"; grep -a -A3 'Failure' "$shots.end-to-end.log" | head -30; }
done
unset VANTREL_LANG
report
