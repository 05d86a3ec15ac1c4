#!/usr/bin/env bash
# The program's look as a player sees it, from outside the process: the
# splash, each page after a real check with a game for each of the three
# verdicts, and the scanning window are saved as screenshots and a few of
# their pixels are checked against the pictures compiled into the program.
# Usage: look_test.sh BUILD_DIR [SHOT_DIR]   (build/win32 or build/win64; needs
#        an X display; the shots go to BUILD_DIR/look-test unless SHOT_DIR is given)
set -u
build=$(cd "${1:?usage: look_test.sh BUILD_DIR [SHOT_DIR]}" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
shots=${2:-$build/look-test}
work="$build/look-test-work"
assets="$root/assets"
source "$root/outside/outside.sh"
# Games whose requirements give each verdict on any machine: nothing
# required; a processor no machine has; video memory no card has.
lay_out_program "$work" 'Alpha 轻松,益智,0,0,0,0' 'Bravo 吃力,竞技,9999999,0,0,0' \
  'Charlie 无法,射击,0,0,9999999,0'
mkdir -p "$shots"
# shot NAME X Y W H: the screen's rectangle as NAME.png
shot() { import -window root -crop "${4}x${5}+${2}+${3}" +repage "$shots/$1.png"; }

# matches SHOT X Y PICTURE: the picture, laid over the shot at X,Y, changes
# almost none of the pixels under it, so the shot shows that picture there
# (a plain system button or an empty box would change most of them).
matches() {
  local size
  size=$(identify -format '%wx%h' "$4")
  convert "$1" -crop "${size}+${2}+${3}" +repage "$work/under.png"
  convert "$work/under.png" "$4" -composite "$work/over.png"
  local changed total
  changed=$(compare -metric AE -fuzz 8% "$work/under.png" "$work/over.png" null: 2>&1 | cut -d' ' -f1)
  total=$(identify -format '%[fx:w*h]' "$4")
  [ "${changed%.*}" -le $((total / 25)) ] ||
    { echo "  $(basename "$4") at $2,$3: $changed of $total pixels differ" >&2; return 1; }
}

# colour_share SHOT X Y W H CLASS: per cent of the rectangle's pixels of a
# colour class (green, amber, red, buttonface, bar: the loading bar's blues).
colour_share() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 txt:- | awk -v class="$6" -F'[(),]' '
    NR > 1 { r = $3; g = $4; b = $5; n++
      if (class == "green" && g > 150 && r < 140 && b < 180) m++
      if (class == "amber" && r > 200 && g > 150 && b < 120) m++
      if (class == "red" && r > 180 && g < 130 && b < 130 && g - b < 40 && b - g < 40) m++
      if (class == "bar" && b > 200 && g > 110 && r < 150) m++
      if (class == "buttonface" && ((r == 240 && g == 240 && b == 240) || (r == 212 && g == 208 && b == 200))) m++ }
    END { printf "%d\n", n ? 100 * m / n : 0 }'
}

start_program "$work"

# --- the splash ---
wait_rect splash wait-window 500 517 30
sx=${splash[0]} sy=${splash[1]} sw=${splash[2]} sh=${splash[3]} sex=${splash[4]:-}
sleep 0.5
shot splash "$sx" "$sy" "$sw" "$sh"
# Four more while the bar moves, looked at once the splash is gone.
for n in 1 2 3 4; do
  sleep 0.3
  shot "splash-later-$n" "$sx" "$sy" "$sw" "$sh"
done
(( 0x$sex & 0x80000 )) && pass "the splash is a layered window (extended style $sex)" ||
  fail "the splash is not layered (extended style $sex)"
[ "$(colour_share "$shots/splash.png" 0 0 500 517 buttonface)" -lt 5 ] &&
  pass "the splash shows its picture, not a grey form" || fail "the splash shows a grey form"
# The loading bar fills as the splash's three seconds pass: a tenth more
# of its track is lit in the last later shot that still shows the splash
# (its title, cut from the first shot, is still there).
early=$(colour_share "$shots/splash.png" 97 428 306 6 bar)
later=$early
convert "$shots/splash.png" -crop 300x40+100+270 +repage "$work/splash-title.png"
for n in 1 2 3 4; do
  matches "$shots/splash-later-$n.png" 100 270 "$work/splash-title.png" 2>/dev/null || break
  later=$(colour_share "$shots/splash-later-$n.png" 97 428 306 6 bar)
done
if [ "$later" -ge $((early + 10)) ]; then
  pass "the loading bar fills ($early% of the track lit, then $later%)"
elif [ "$early" -lt 60 ] && [ "$later" = "$early" ]; then
  # Found too late to see it move (the bar was not yet past the point
  # where a still picture would stand): the in-process splash test times it.
  pass "the loading bar: the splash closed before a second shot ($early% lit at first)"
else
  fail "the loading bar does not fill ($early% of the track lit, then $later%)"
fi

# --- the pages ---
wait_main
# Where each control lies, for the tests that compare these shots.
for name in "${!control[@]}"; do echo "$name ${control[$name]}"; done >"$shots/controls.txt"
# The pointer rests off the window, wherever an earlier test left it: a
# button under it would show its hover face in the shots.
xdotool mousemove 0 0
sleep 0.5
# Each page's shot, and where the text caret was in it ("none" without one):
# it blinks, so the tests that compare these shots leave its place out.
rm -f "$shots/caret.txt"
page() {
  sleep 0.7
  shot "$1" "$mx" "$my" "$mw" "$mh"
  echo "$1 $(driver caret)" >>"$shots/caret.txt"
}

buttons_are_skinned() {
  local ok=1
  matches "$shots/$1.png" $(spot Step1Button) "$assets/button-step1.png" &&
    matches "$shots/$1.png" $(spot Step2Button) "$assets/button-step2.png" &&
    matches "$shots/$1.png" $(spot Step3Button) "$assets/button-step3.png" &&
    matches "$shots/$1.png" $(spot MinimizeButton) "$assets/button-minimize.png" &&
    matches "$shots/$1.png" $(spot CloseButton) "$assets/button-close.png" || ok=0
  # The row of step buttons, from the first one's left to the last one's right.
  local x1 y1 x3 w3 _
  read -r x1 y1 _ <<<"${control[Step1Button]}"
  read -r x3 _ w3 _ <<<"${control[Step3Button]}"
  [ "$(colour_share "$shots/$1.png" "$x1" "$y1" $((x3 + w3 - x1)) 30 buttonface)" -lt 10 ] || ok=0
  [ $ok = 1 ] && pass "$1: the step, minimise and close buttons show their faces" ||
    fail "$1: a button does not show its face"
}

driver search Alpha >/dev/null || fail "searching Alpha"
page step1
buttons_are_skinned step1
matches "$shots/step1.png" $(spot SearchButton) "$assets/button-search.png" &&
  pass "step1: the search button shows its face" || fail "step1: the search button shows no face"
# The found game is selected in the list's first row, which the drive box
# overlaps: around the box the page shows, not the row's highlight.
convert "$assets/step1.jpg" -crop 2x19+367+145 +repage "$work/beside-drive-box.png"
matches "$shots/step1.png" 367 145 "$work/beside-drive-box.png" &&
  pass "step1: the list's highlight stops short of the drive box" ||
  fail "step1: the list draws beside and under the drive box"

# The scanning window shows while step two's detection runs, and stays in
# front of the main window when the player clicks the main window (at a
# point of its background, above the scanning window).
driver step 2 >"$work/step2.out" &
stepper=$!
scan=$(driver wait-window 295 70 30)
if is_rect "$scan" && read -r cx cy cw ch _ <<<"$scan"; then
  xdotool mousemove $((mx + 300)) $((my + 60)) click 1
  sleep 0.3
  shot scanning "$cx" "$cy" "$cw" "$ch"
  matches "$shots/scanning.png" 16 16 "$assets/scan.jpg" &&
    pass "the scanning window shows its picture, in front of the clicked main window" ||
    fail "the scanning window shows no picture (or the clicked main window covers it)"
  # Its background picture, seen above and below the text and at its right.
  for band in "295x14+0+0" "295x14+0+56" "40x70+255+0"; do
    convert "$assets/scan-back.jpg" -crop "$band" +repage "$work/scan-band.png"
    read -r bx by <<<"$(tr '+' ' ' <<<"${band#*+}")"
    matches "$shots/scanning.png" "$bx" "$by" "$work/scan-band.png" || { fail "the scanning window's background is not its picture ($band)"; break; }
  done
else
  fail "no scanning window appeared: $scan"
fi
wait $stepper || fail "step two: $(cat "$work/step2.out")"
page step2
buttons_are_skinned step2
# The video line names the card the system reports, never WMI's placeholder
# for a display driver it could not ask.
video=$(driver text VideoInfoLabel)
[[ "$video" =~ ^(.+)\ \ \ 显存\ [0-9]+\ MB$ ]] && [[ "${BASH_REMATCH[1]}" != VideoController* ]] &&
  pass "step2: the video line names a card: '$video'" || fail "step2: the video line reads '$video'"
# Wine has no sound device: the sound line says so instead of staying blank.
sound=$(driver text SoundInfoLabel)
[ "$sound" = 未检测到声卡 ] && pass "step2: the sound line reads '$sound'" ||
  fail "step2: the sound line reads '$sound'"

verdict_page() {  # NAME GAME ICON COLOUR SENTENCE
  if [ "$2" != Alpha ]; then
    driver step 1 >/dev/null && driver search "$2" >/dev/null || fail "searching $2"
  fi
  driver step 3 >/dev/null || fail "step three for $2"
  page "$1"
  local said
  said=$(driver text VerdictLabel)
  [[ "$said" == "$5"* ]] && pass "$1: '$said'" || fail "$1: the verdict reads '$said'"
  matches "$shots/$1.png" $(spot VerdictPicture) "$assets/$3" &&
    [ "$(colour_share "$shots/$1.png" ${control[VerdictPicture]} "$4")" -ge 15 ] &&
    pass "$1: the $4 verdict icon is drawn" || fail "$1: the $4 verdict icon is not drawn"
  buttons_are_skinned "$1"
}
verdict_page step3-green Alpha runs-smoothly.png green 恭喜您，您的配置可以流畅运行
verdict_page step3-orange Bravo may-not-run.png amber 对不起，您的配置可能无法流畅运行
verdict_page step3-red Charlie cannot-run.png red 对不起，您的配置无法运行

close_program
echo "screenshots: $shots"
report
