#!/usr/bin/env bash
# The main window's image buttons answer the real pointer: each shows its
# hover face under the pointer and its pressed face while held down, read back
# from the screen and matched against the faces in assets/; a button pressed
# and let go elsewhere keeps the focus and shows the focus ring. The home-page
# link underlines itself when the pointer is over its text, and not over the
# empty rest of its box. The pointer is moved with xdotool on the X display.
# Usage: face_test.sh BIN_DIR [SHOT_DIR]   (the shots go to a temporary folder
#        unless SHOT_DIR is given)
set -u
bin=$(cd "${1:?usage: face_test.sh BIN_DIR [SHOT_DIR]}" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
assets="$root/assets"
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
build=$(dirname "$bin")
source "$root/outside/outside.sh"

start_program "$bin"
wait_main

# A point on the page's background, away from every control.
park() { xdotool mousemove $((mx + 300)) $((my + 60)); sleep 0.4; }
# shot NAME X Y W H: the window's rectangle as NAME.png
shot() { import -window root -crop "${4}x${5}+$((mx + $2))+$((my + $3))" +repage "$shots/$1.png"; }
# differing A B: how many pixels of two shots of one size differ.
differing() {
  local n
  n=$(compare -metric AE -fuzz 6% "$1" "$2" null: 2>&1 | cut -d' ' -f1)
  echo "${n%.*}"
}
# shows SHOT FACE: the face, laid over the shot, changes almost none of its
# pixels, so the shot shows that face (and not another one of the button).
# The 4 pixels along the edges, where a focus ring runs, are left out.
shows() {
  convert "$1" -shave 4x4 "$shots/inside.png"
  convert "$1" "$2" -composite -shave 4x4 "$shots/over.png"
  [ "$(differing "$shots/inside.png" "$shots/over.png")" -le \
    $(($(identify -format '%[fx:w*h]' "$shots/inside.png") / 25)) ]
}

# The six image buttons, by the name of their pictures and of the control.
buttons=("step1 Step1Button" "step2 Step2Button" "step3 Step3Button" "search SearchButton"
  "minimize MinimizeButton" "close CloseButton")
for entry in "${buttons[@]}"; do
  read -r name role <<<"$entry"
  read -r x y w h <<<"${control[$role]}"
  cx=$((mx + x + w / 2)) cy=$((my + y + h / 2))
  park
  shot "$name-rest" "$x" "$y" "$w" "$h"
  xdotool mousemove "$cx" "$cy"
  sleep 0.4
  shot "$name-hover" "$x" "$y" "$w" "$h"
  xdotool mousedown 1
  sleep 0.4
  shot "$name-pressed" "$x" "$y" "$w" "$h"
  # Let go away from the button: no click, but the button keeps the focus.
  park
  xdotool mouseup 1
  sleep 0.4
  shot "$name-focused" "$x" "$y" "$w" "$h"

  area=$((w * h))
  shows "$shots/$name-rest.png" "$assets/button-$name.png" ||
    fail "$name: at rest it does not show its normal face"
  if [ "$(differing "$shots/$name-rest.png" "$shots/$name-hover.png")" -ge $((area / 5)) ] &&
    shows "$shots/$name-hover.png" "$assets/button-$name-hover.png"; then
    pass "$name: the hover face shows under the pointer"
  else
    fail "$name: under the pointer it does not show its hover face"
  fi
  if [ "$(differing "$shots/$name-hover.png" "$shots/$name-pressed.png")" -ge $((area / 5)) ] &&
    shows "$shots/$name-pressed.png" "$assets/button-$name-pressed.png"; then
    pass "$name: the pressed face shows while the button is held down"
  else
    fail "$name: held down it does not show its pressed face"
  fi
  # The ring is a dotted line inside the edges: a few per cent of the pixels.
  ring=$(differing "$shots/$name-rest.png" "$shots/$name-focused.png")
  if [ "$ring" -ge $(((w + h) / 2)) ] && [ "$ring" -le $((area / 3)) ]; then
    pass "$name: focused, it shows a focus ring ($ring pixels)"
  else
    fail "$name: focused, it shows no focus ring ($ring pixels differ from rest)"
  fi
done

# The link: its text is shorter than its box.
read -r lx ly lw lh <<<"${control[HomePageLink]}"
park
shot link-rest "$lx" "$ly" "$lw" "$lh"
xdotool mousemove $((mx + lx + 40)) $((my + ly + 8))
sleep 0.4
shot link-text "$lx" "$ly" "$lw" "$lh"
xdotool mousemove $((mx + lx + lw - 10)) $((my + ly + 8))
sleep 0.4
shot link-beside "$lx" "$ly" "$lw" "$lh"
underline=$(differing "$shots/link-rest.png" "$shots/link-text.png")
beside=$(differing "$shots/link-rest.png" "$shots/link-beside.png")
[ "$underline" -ge 40 ] && pass "the link underlines itself under the pointer ($underline pixels)" ||
  fail "the link does not answer the pointer over its text ($underline pixels)"
[ "$beside" -le 5 ] && pass "the link does not answer beside its text" ||
  fail "the link answers the pointer beside its text ($beside pixels)"

park
close_program
echo "screenshots: $shots"
report
