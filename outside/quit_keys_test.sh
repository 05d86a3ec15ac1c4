#!/usr/bin/env bash
# Alt+F4 ends the program whatever shows, pressed with real keys on the X
# display: the splash, the scanning window while it shows, the main window
# with the drive box's list open. Each time the program must end with code 0;
# one that runs on has taken the key for something else, or for nothing.
# Usage: quit_keys_test.sh BUILD_DIR   (needs an X display)
set -u -o pipefail
build=$(cd "${1:?usage: quit_keys_test.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work="$build/quit-keys-test-work"
source "$root/outside/outside.sh"
lay_out_program "$work" 'Alpha 轻松,益智,0,0,0,0'

# ends WHAT: the program ends within ten seconds of the key, with code 0. A
# program that ignored the key runs on: its splash shows the main window,
# its scanning window closes by itself, and so on.
ends() {
  for _ in $(seq 50); do kill -0 $program 2>/dev/null || break; sleep 0.2; done
  if kill -0 $program 2>/dev/null; then
    fail "$1: the program still runs ten seconds later"
    end_tree $program
    wait $program 2>/dev/null
    trap - EXIT
  else
    program_ended "$1: the program ended"
  fi
}

# --- The splash ---
start_program "$work"
wait_rect splash wait-form 60
xdotool key alt+F4
ends "Alt+F4 on the splash"

# --- The scanning window, while the detection runs or its time is not up ---
start_program "$work"
wait_main
driver search Alpha >/dev/null
read -r x y <<<"$(centre Step2Button)"
xdotool mousemove "$x" "$y" click 1
wait_rect scan wait-form 30
xdotool key alt+F4
ends "Alt+F4 on the scanning window"

# --- The drive box with its list open ---
start_program "$work"
wait_main
read -r x y <<<"$(centre DriveBox)"
xdotool mousemove "$x" "$y" click 1
sleep 1
xdotool key alt+F4
ends "Alt+F4 with the drive list open"
report
