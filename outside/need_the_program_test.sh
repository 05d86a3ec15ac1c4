#!/usr/bin/env bash
# Every test that works the real program from outside fails, and says so,
# when the program cannot start: each is pointed at a build folder whose
# programs are a Windows program that cannot start (as the shipped 32-bit one
# on a machine that runs no 32-bit programs): first the driver too, then the
# program alone; and once the real program with a driver that cannot start.
# A test that then passes, or fails for another reason than the missing
# window, or hangs, or leaves the program running, is a fault.
# Usage: need_the_program_test.sh BUILD_DIR CANNOT_START_EXE   (the x86_64 build)
set -u
build=$(cd "${1:?usage: need_the_program_test.sh BUILD_DIR CANNOT_START_EXE}" && pwd)
cannot_start=${2:?usage: need_the_program_test.sh BUILD_DIR CANNOT_START_EXE}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
work="$build/need-the-program"
rm -rf "$work"

# Each test with the folder it takes: a build folder or its bin/.
tests=("outside/look_test.sh build" "outside/frame_test.sh build" "outside/keyboard_test.sh build"
  "outside/quit_keys_test.sh build"
  "outside/report_test.sh build" "outside/tooltip_test.sh build" "outside/recommendation_test.sh build"
  "outside/release_test.sh build" "outside/drag_test.sh bin" "outside/face_test.sh bin"
  "outside/dpi_test.sh build" "outside/accessibility_test.sh build" "outside/keyboard_only_test.sh build")

# The programs started in this test's own Wine prefixes (one a display scale,
# all named from the first): another copy of the program on the machine, in
# a prefix of its own, or any other process of that name, is none of them.
own_prefix=$("$root/tools/wine-prefix" --path)
own_programs() {
  local dir prefix
  for dir in /proc/[0-9]*; do
    grep -qa 'VantrelCheck\.exe' "$dir/cmdline" 2>/dev/null || continue
    prefix=$(tr '\0' '\n' <"$dir/environ" 2>/dev/null | sed -n 's/^WINEPREFIX=//p')
    [ -n "$prefix" ] && [[ $prefix == "$own_prefix" || $prefix == "$own_prefix"-dpi* ]] && echo "${dir#/proc/}"
  done
}
running() { [ -n "$(own_programs)" ]; }
for case in "nothing starts" "the program does not start" "the driver does not start"; do
  fake="$work/${case// /-}"
  mkdir -p "$fake/bin"
  for exe in VantrelCheck.exe cattool.exe vantrel-driver.exe; do cp "$cannot_start" "$fake/bin/$exe"; done
  case $case in
    "the program does not start") cp "$build/bin/vantrel-driver.exe" "$fake/bin/" ;;
    "the driver does not start") cp "$build/bin/VantrelCheck.exe" "$build/bin/cattool.exe" "$fake/bin/" ;;
  esac
  cp "$build/bin/database.dat" "$fake/bin/"
  for entry in "${tests[@]}"; do
    read -r script takes <<<"$entry"
    folder=$fake
    [ "$takes" = bin ] && folder=$fake/bin
    log="$fake/$(basename "$script" .sh).log"
    started=$SECONDS
    timeout 300 bash "$root/$script" "$folder" >"$log" 2>&1
    code=$?
    if [ $code = 0 ]; then
      fail "$case: $script passed: $(tail -n 1 "$log")"
    elif [ $code = 124 ]; then
      fail "$case: $script still ran after 300 s"
    elif ! grep -q '^FAIL: vantrel-driver wait-[a-z]* .*gave no window' "$log"; then
      fail "$case: $script failed for another reason: $(grep -m1 FAIL "$log")"
    else
      pass "$case: $script failed in $((SECONDS - started)) s: $(grep -m1 '^FAIL' "$log" | cut -c1-160)"
    fi
    # A program the test left behind has a second to end on its own.
    for _ in 1 2 3 4 5 6 7 8 9 10; do running && sleep 0.1 || break; done
    if running; then
      fail "$case: $script left the program running"
      kill $(own_programs) 2>/dev/null
    fi
  done
done
[ $failures = 0 ] && echo PASS || { echo "$failures failures; the logs are in $work"; exit 1; }
