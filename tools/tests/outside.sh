# What the tests that work the real program from outside share: their lines
# of outcome, a folder of their own with a copy of the program and a
# catalogue of their own, the driver, and the program's start and end.
# Sourced after `root` (the source tree) and `build` (a build folder) are set.

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
driver() { "$root/tools/wine-run" "$build/bin/vantrel-driver.exe" "$@" 2>&1 | tr -d '\r'; }

# lay_out_program WORK CSV_LINE...: WORK, emptied, holds a copy of the program
# and a catalogue packed from the games' CSV lines (the header is added).
lay_out_program() {
  local work=$1
  shift
  rm -rf "$work"
  mkdir -p "$work"
  cp "$build/bin/VantrelCheck.exe" "$work/"
  printf '%s\n' 'name,type,cpuMhz,memoryMb,videoMemoryMb,diskGb' "$@" >"$work/games.csv"
  "$root/build/native/bin/cattool" pack "$work/games.csv" "$work/database.dat" >/dev/null ||
    { echo "FAIL: packing the test catalogue"; exit 1; }
}

# start_program WORK: from WORK (which becomes the current folder), starts
# the program laid out there; `program` is its process, ended with the test.
start_program() {
  # Made once, before the program and the driver both start under it.
  [ -d "${WINEPREFIX:-$root/build/wineprefix}" ] || "$root/tools/wine-prefix"
  cd "$1" || exit 1
  "$root/tools/wine-run" ./VantrelCheck.exe 2>/dev/null &
  program=$!
  trap 'kill $program 2>/dev/null' EXIT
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
