#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: native
# tests (sanitizers) beside a bounded fuzzing run of the catalogue reader;
# the Windows suite under Wine on an X display, for the shipped i686 build
# (the x86_64 build made meanwhile) and for its x86_64 twin, in one WoW64
# prefix. The twin leaves out what the i686 suite has just run from outside
# (the tests labelled twin-repeat).
# Where the machine runs no 32-bit programs (tools/runs-32bit says which), the
# i686 suite cannot run: the shipped i686 files are built and checked without
# running them (the tests labelled without-32bit), and the twin runs all.
# The Windows suites run VANTREL_TEST_JOBS tests at a time (1 unless set):
# each test with a desktop of its own runs beside the others, the rest alone
# (CMakeLists.txt, vantrel_desktop_test). Meanwhile a process named like the
# program and another copy of the program run on the machine: no test may
# take them for its own.
# With --fast: setup, the native build and the native tests but the slow
# ones (label slow), nothing else.
# Usage: tools/test.sh [--fast]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
started=$(date +%s)
# One at a time unless asked: on two cores, three side by side took no less
# time in all (the x86_64 suite 973 s against 16 min alone) and left the
# tests that time the program (the frame tests, the end-to-end test's
# splash, the display-scale test's scanning window) short of their pace.
jobs=${VANTREL_TEST_JOBS:-1}
# Each phase's time, for the closing lines.
phases=()
phase_started=$started
end_phase() {
  local now
  now=$(date +%s)
  phases+=("$1 $((now - phase_started)) s")
  phase_started=$now
}
tools/setup.sh --for-tests
if [ "${1:-}" = --fast ]; then
  tools/build.sh native
  end_phase "setup and build:"
  echo "== native tests but the slow ones"
  status=0
  ctest --test-dir build/native -LE slow --output-on-failure -j2 || status=1
  end_phase "tests:"
  printf '%s\n' "${phases[@]}"
  echo "all in $(($(date +%s) - started)) s"
  exit $status
fi
runs_32bit=1
why_not_32bit=
tools/runs-32bit -q || { runs_32bit=0 why_not_32bit=$(tools/runs-32bit || true); }
if [ $runs_32bit = 1 ]; then
  # The x86_64 build is made later, while the i686 suite runs.
  tools/build.sh native win32 fuzz
else
  echo "$why_not_32bit: the i686 build is made for its shipped files only"
  tools/build.sh native win64 fuzz
  tools/build.sh --programs win32
fi
tools/wine-prefix
echo "built in $(($(date +%s) - started)) s"
end_phase "setup and build:"

logs=$(mktemp -d)
status=0

# Others on the machine: a process named like the program and a second copy
# of the program in a Wine prefix and on a display of its own, as a player's
# would be. A test that takes either for its own fails, or ends them; both
# are checked before the closing lines.
decoys=$logs/decoys
mkdir -p "$decoys/bin"
cp /bin/sleep "$decoys/bin/VantrelCheck.exe"
"$decoys/bin/VantrelCheck.exe" 86400 &
named_like=$!
other_copy=
other_bin=build/win64/bin
[ $runs_32bit = 0 ] || other_bin=build/win32/bin
if [ -f "$other_bin/VantrelCheck.exe" ]; then
  cp "$other_bin/VantrelCheck.exe" "$other_bin/database.dat" "$decoys/"
  (cd "$decoys" && exec "$root/tools/own-desktop" "$decoys/desktop" "$root/tools/wine-run" ./VantrelCheck.exe) \
    >/dev/null 2>&1 &
  other_copy=$!
fi
end_decoys() {
  kill "$named_like" 2>/dev/null || true
  if [ -n "$other_copy" ]; then
    # The copy ends with its prefix's server; own-desktop then ends its display.
    for prefix in "$decoys/desktop"/wineprefix*; do
      [ -d "$prefix" ] && WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
    done
    wait "$other_copy" 2>/dev/null || true
  fi
}
trap 'end_decoys; rm -rf "$logs"' EXIT
win64_built=1
# The fuzzing runs for its fixed time beside the native tests (neither needs
# the display; the fuzzer keeps to one core) and ends before the window
# tests, whose timing it would disturb.
tools/run-fuzz.sh "${FUZZ_SECONDS:-60}" >"$logs/fuzz" 2>&1 &
fuzzing=$!
echo "== native tests"
ctest --test-dir build/native --output-on-failure -j2 | tee "$logs/native" || status=1
end_phase "native tests:"
echo "== fuzzing the catalogue reader for ${FUZZ_SECONDS:-60} s, beside the native tests"
if wait $fuzzing; then
  grep -a -E '^Done [0-9]+ runs' "$logs/fuzz" || true
  fuzz_failed=0
else
  tail -n 40 "$logs/fuzz"
  fuzz_failed=1
  status=1
fi
end_phase "fuzzing (beside the native tests), its rest:"
# The shipped build soaks its full length, the twin, where it soaks, a short
# run (its test says so).
if [ $runs_32bit = 1 ]; then
  # The window tests mostly wait on Wine and the display: the x86_64 build
  # takes the cores they leave, at the lowest priority, so that it never
  # slows what they time.
  nice -n 19 tools/build.sh win64 >"$logs/win64-build" 2>&1 &
  building=$!
  echo "== windows tests, i686 (the shipped build) under Wine's 32-bit half, the x86_64 build beside them"
  tools/with-display ctest --test-dir build/win32 -LE needs-twin --output-on-failure --timeout 300 -j"$jobs" |
    tee "$logs/win32" || status=1
  if wait $building; then
    echo "x86_64 built by $(($(date +%s) - started)) s"
  else
    tail -n 40 "$logs/win64-build"
    echo "the x86_64 build failed: its suite cannot run"
    win64_built=0
  fi
  echo "== the shipped files beside the x86_64 twin's"
  ctest --test-dir build/win32 -L needs-twin --output-on-failure | tee -a "$logs/win32" || status=1
else
  echo "== i686 suite not run: $why_not_32bit"
  echo "== the shipped i686 files, checked without running them; the release zip worked by the x86_64 twin"
  tools/with-display ctest --test-dir build/win32 -L without-32bit --output-on-failure --timeout 300 -j"$jobs" |
    tee "$logs/win32" || status=1
fi
end_phase "i686:"
# Where the shipped build ran its suite, the twin leaves out what would only
# repeat it: the tests from outside and the soak (labelled twin-repeat).
twin_leaves=()
if [ $runs_32bit = 1 ]; then
  echo "== windows tests, x86_64 under 64-bit Wine, less what the i686 suite ran from outside"
  twin_leaves=(-LE twin-repeat)
else
  echo "== windows tests, x86_64 under 64-bit Wine"
fi
if [ $win64_built = 1 ]; then
  tools/with-display ctest --test-dir build/win64 ${twin_leaves[@]+"${twin_leaves[@]}"} \
    --output-on-failure --timeout 300 -j"$jobs" | tee "$logs/win64" || status=1
else
  status=1
  : >"$logs/win64"
fi
end_phase "x86_64:"
if ! kill -0 "$named_like" 2>/dev/null; then
  echo "FAIL: a test ended a process of another's named VantrelCheck.exe"
  status=1
fi
if [ -n "$other_copy" ] && ! kill -0 "$other_copy" 2>/dev/null; then
  echo "FAIL: a test ended another's copy of the program, in a prefix of its own"
  status=1
fi

# One closing line over every runner: ctest's counts for each build plus the
# fuzz run. A runner that printed no count counts as one failure.
passed=0 failed=0
# A runner's log may hold more than one ctest run (win32: its suite, then
# the checks that need the twin); their counts add up.
for log in "$logs/native" "$logs/win32" "$logs/win64"; do
  lines=$(grep -a -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" || true)
  if [ -z "$lines" ]; then
    echo "no test count from $(basename "$log")"
    status=1
    failed=$((failed + 1))
    continue
  fi
  f=0 t=0
  while read -r line; do
    f=$((f + $(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")))
    t=$((t + $(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$line")))
  done <<<"$lines"
  echo "$(basename "$log"): $((t - f)) passed, $f failed"
  passed=$((passed + t - f))
  failed=$((failed + f))
done
passed=$((passed + 1 - fuzz_failed))
failed=$((failed + fuzz_failed))
if [ $runs_32bit = 1 ]; then
  echo "win64 left out the tests labelled twin-repeat, which the i686 suite ran on the shipped build"
else
  echo "the i686 suite was not run ($why_not_32bit); win32 counts the checks of its files"
fi
printf '%s\n' "${phases[@]}"
echo "all in $(($(date +%s) - started)) s"
echo "$passed passed, $failed failed"
exit $status
