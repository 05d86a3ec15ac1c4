#!/usr/bin/env bash
# The borderless main window follows the mouse when dragged from a free point
# of its client area: real pointer input on the X display, the real program.
# Usage: drag_test.sh BIN_DIR
set -u
bin=$(cd "${1:?usage: drag_test.sh BIN_DIR}" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(dirname "$bin")
source "$root/outside/outside.sh"
start_program "$bin"
wait_main
x=$mx y=$my
# (300, 60) lies on the background, away from every control.
xdotool mousemove $((x + 300)) $((y + 60))
sleep 0.2
xdotool mousedown 1
sleep 0.2
for i in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove $((x + 300 - i * 10)) $((y + 60 - i * 5))
  sleep 0.05
done
xdotool mouseup 1
sleep 0.5
wait_main 5
[ "$mx" -eq $((x - 100)) ] && [ "$my" -eq $((y - 50)) ] && pass "the window moved from ($x,$y) to ($mx,$my)" ||
  fail "the window moved from ($x,$y) to ($mx,$my), not to ($((x - 100)),$((y - 50)))"
close_program
report
