#!/usr/bin/env bash
# Page changes as a player sees them, from outside the process: the real
# program is clicked with the real pointer (第二步, 第三步, 第三步 again on its
# own page, 第一步) while frame_watch films the main window every few
# milliseconds. Every picture on the way must show the old page or the new
# one: no more than 15% of its pixels may match neither (the scanning window,
# which step two opens over the page, covers about 7%), and the buttons that
# were not clicked must never change on the way. Each change must reach the
# screen in one piece: at most one picture may mix the old page and the new
# one, outside the button clicked and, for step two, the scanning window and
# the hardware lines that arrive one by one behind it. The scanning window
# must be whole from its first picture: no picture may show it half drawn
# (its icon black or missing) before it stands whole.
# Usage: frame_test.sh BUILD_DIR [SHOT_DIR]   (the x86_64 build; needs an X
#        display and build/native/bin/frame_watch; the pictures go to
#        BUILD_DIR/frame-test unless SHOT_DIR is given)
set -u
build=$(cd "${1:?usage: frame_test.sh BUILD_DIR [SHOT_DIR]}" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
shots=${2:-$build/frame-test}
work="$build/frame-test-work"
watch="$root/build/native/bin/frame_watch"
source "$root/outside/outside.sh"

[ -x "$watch" ] || { echo "FAIL: $watch is not built (tools/build.sh native)"; exit 1; }
lay_out_program "$work" 'Alpha 轻松,益智,0,0,0,0'
mkdir -p "$shots"
start_program "$work"

wait_main
driver search Alpha >/dev/null || fail "searching Alpha"

# The buttons in the window's client coordinates, by name.
declare -A buttons=()
for b in Step1Button Step2Button Step3Button MinimizeButton CloseButton; do
  buttons[$b]=$(tr ' ' , <<<"${control[$b]}")
done

# The hardware lines, which step two writes one by one as they are known.
lines=()
for l in CpuInfoLabel MemoryInfoLabel VideoInfoLabel DiskInfoLabel SoundInfoLabel OsInfoLabel; do
  lines+=(--ignore "$(tr ' ' , <<<"${control[$l]}")")
done

# change NAME BUTTON SECONDS [FRAME_WATCH OPTIONS]: the pointer rests on the
# button (so its hover face, if any, shows before and after), the filming
# starts, the button is clicked, and the filming goes on for SECONDS in all.
change() {
  local name=$1 button=$2 seconds=$3 keep=() b
  shift 3
  for b in "${!buttons[@]}"; do
    [ "$b" = "$button" ] || keep+=(--keep "${buttons[$b]}")
  done
  IFS=, read -r bx by bw bh <<<"${buttons[$button]}"
  xdotool mousemove $((mx + bx + bw / 2)) $((my + by + bh / 2))
  sleep 0.5
  "$watch" "$mx" "$my" "$mw" "$mh" "$seconds" "$work/$name" "${keep[@]}" \
    --ignore "${buttons[$button]}" --mixed-limit 1 "$@" >"$work/$name.txt" &
  local filming=$!
  sleep 0.4
  xdotool click 1
  if wait $filming; then
    pass "$name: $(tail -n 1 "$work/$name.txt")"
  else
    fail "$name:"
    grep -E '^(FAIL|worst)|^picture .*FAIL$' "$work/$name.txt" | sed 's/^/    /'
  fi
  grep -E '^(captures|window|pieces|picture .*(mixes|half))' "$work/$name.txt" | sed 's/^/    /'
  convert "$work/$name-worst.ppm" "$shots/$name-worst.png"
  convert "$work/$name-new.ppm" "$shots/$name-new.png"
  local piece
  for piece in mixed half; do
    [ ! -f "$work/$name-$piece.ppm" ] || convert "$work/$name-$piece.ppm" "$shots/$name-$piece.png"
  done
}

# The scanning window's place, printed by the driver as the window shows
# (it polls every 50 ms, started well before the click).
driver wait-form 15 >"$work/scan-window-place" &
placing=$!
sleep 1
change step1-to-step2 Step2Button 7 "${lines[@]}" --part-file "$work/scan-window-place"
wait $placing
change step2-to-step3 Step3Button 3
change step3-again Step3Button 3
change step3-to-step1 Step1Button 3

close_program
echo "pictures: $shots"
report
