# What the tests that work the real program from outside share: their lines
# of outcome, a folder of their own with a copy of the program and a
# catalogue of their own, the driver, and the program's start and end.
# Sourced after `root` (the source tree) and `build` (a build folder) are set.

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
# The driver's words, its status the driver's own (not the filter's).
driver() {
  "$root/tools/wine-run" "$build/bin/vantrel-driver.exe" "$@" 2>&1 | tr -d '\r'
  return "${PIPESTATUS[0]}"
}

# lay_out_program WORK CSV_LINE...: WORK, emptied, holds a copy of the program
# and a catalogue packed from the games' CSV lines (the header is added: the
# six columns, or the ten where `catalogue_columns` is set to 10).
lay_out_program() {
  local work=$1 header='name,type,cpuMhz,memoryMb,videoMemoryMb,diskGb'
  shift
  [ "${catalogue_columns:-6}" = 10 ] &&
    header+=',recommendedCpuMhz,recommendedMemoryMb,recommendedVideoMemoryMb,recommendedDiskGb'
  rm -rf "$work"
  mkdir -p "$work"
  cp "$build/bin/VantrelCheck.exe" "$work/"
  printf '%s\n' "$header" "$@" >"$work/games.csv"
  "$root/build/native/bin/cattool" pack "$work/games.csv" "$work/database.dat" >/dev/null ||
    { echo "FAIL: packing the test catalogue"; exit 1; }
}

# A result line as the verdict page writes it, as an extended regular
# expression: the sentence, the mark where the component meets its minimum
# but not what the game recommends, then the figures in the first form that
# fits: all in full, short, in 万 and 亿, the two that decide the line, or
# none (only where the game recommends a value for it).
figure='-?[0-9]+(\.[0-9])?(万|亿)?'
unit='(MHz|MB|GB)'
result_line="(CPU|内存|显卡|磁盘空间)检测(未)?通过！(未达推荐)?( (需要 $figure $unit( · 推荐 $figure $unit)? · 本机 $figure $unit|需$figure(/荐$figure)?/有$figure$unit|荐$figure/有$figure$unit))?"

# start_program WORK: from WORK (which becomes the current folder), starts
# the program laid out there; `program` is its process, ended with the test.
start_program() {
  # Made once, before the program and the driver both start under it.
  "$root/tools/wine-prefix" || { echo "FAIL: no Wine prefix"; exit 1; }
  cd "$1" || exit 1
  "$root/tools/wine-run" ./VantrelCheck.exe 2>/dev/null &
  program=$!
  # Wine's process lives below the wrapper's: a program left behind would
  # answer the next test's driver.
  trap 'end_tree $program' EXIT
}

# is_rect TEXT: TEXT is the driver's "x y width height", maybe followed by more.
is_rect() { [[ "$1" =~ ^-?[0-9]+\ -?[0-9]+\ [0-9]+\ [0-9]+(\ .*)?$ ]]; }

# end_tree PID: ends a process and every process below it.
end_tree() {
  local child
  for child in $(pgrep -P "$1"); do end_tree "$child"; done
  kill "$1" 2>/dev/null
}

# wait_rect NAME COMMAND ARGS...: the driver's "x y width height [...]" for
# the window that `vantrel-driver COMMAND ARGS...` waits for, in the array
# NAME. A program of ours that ends meanwhile ends the wait at once. Anything
# but a rectangle (the driver or the program did not start, or the window
# never came) ends the test as a failure, with what was said instead: the
# driver's error text is never read as figures.
wait_rect() {
  local -n into=$1
  shift
  local said_file waiting code said
  said_file=$(mktemp)
  driver "$@" >"$said_file" &
  waiting=$!
  while kill -0 "$waiting" 2>/dev/null; do
    if [ -n "${program:-}" ] && ! kill -0 "$program" 2>/dev/null; then
      end_tree "$waiting"
      break
    fi
    sleep 0.1
  done
  wait "$waiting"
  code=$?
  said=$(cat "$said_file")
  rm -f "$said_file"
  if [ $code != 0 ] || ! is_rect "$said"; then
    if [ -n "${program:-}" ] && ! kill -0 "$program" 2>/dev/null; then
      wait "$program"
      said="the program ended with code $? before the window showed; the driver said: ${said:-nothing}"
    fi
    echo "FAIL: vantrel-driver $* gave no window (status $code): ${said:-nothing}"
    failures=$((failures + 1))
    report
  fi
  read -r -a into <<<"$said"
}

# wait_main [SECONDS]: mx my mw mh, the main window's rectangle on the screen,
# once it shows (60 s at most unless SECONDS says otherwise); and `control`,
# each control's "x y width height" in the window by its name, as the
# program itself reports it (vantrel-driver controls).
wait_main() {
  local rect said name x y w h visible
  wait_rect rect wait-main "${1:-60}"
  mx=${rect[0]} my=${rect[1]} mw=${rect[2]} mh=${rect[3]}
  declare -g -A control=()
  said=$(driver controls)
  while read -r name x y w h visible; do
    is_rect "$x $y $w $h" && control[$name]="$x $y $w $h"
  done <<<"$said"
  if [ -z "${control[Step1Button]:-}" ]; then
    echo "FAIL: vantrel-driver controls listed no controls: ${said:-nothing}"
    failures=$((failures + 1))
    report
  fi
}

# spot NAME: the control's "x y" in the window.
spot() {
  local x y _
  read -r x y _ <<<"${control[$1]}"
  echo "$x $y"
}

# centre NAME: the screen point at the middle of the control.
centre() {
  local x y w h
  read -r x y w h <<<"${control[$1]}"
  echo "$((mx + x + w / 2)) $((my + y + h / 2))"
}

# program_ended WHAT: the program has ended, with code 0.
program_ended() {
  wait "$program"
  local code=$?
  trap - EXIT
  [ $code = 0 ] && pass "$1" || fail "the program ended with code $code"
}

# close_program: closes the main window as its close button does.
close_program() {
  driver close-main >/dev/null
  program_ended "the program ended when its window closed"
}

# The test's last line and its exit status.
report() { [ $failures = 0 ] && echo PASS || { echo "$failures failures"; exit 1; }; }
