#!/usr/bin/env bash
# Builds what the benchmarks need, runs every one of them and prints one table
# of their figures, each beside a baseline measured in the same run, then
# writes that table to docs/benchmarks.md with how to reproduce it and the
# machine it ran on. The Windows benchmarks run under Wine on an X display
# (a private Xvfb when there is none). Each program's full output is kept in
# build/bench/. Takes one to two minutes on an idle machine, most of it the
# footprint's 1,000 rounds of steps, whose page paints are slow under Wine (and
# several times slower while other Wine programs share the cores).
# Usage: bench/run.sh        FOOTPRINT_ROUNDS=N for fewer rounds (default 1000)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

if [ -z "${VANTREL_BENCH_DISPLAY:-}" ]; then
  mkdir -p build
  { tools/build.sh native win64 && tools/build.sh --programs win32; } >build/bench-build.log 2>&1 ||
    { tail -n 30 build/bench-build.log; exit 1; }
  tools/wine-prefix
  # Everything on one core: under Wine each window operation is a round trip
  # to the wine server (and a drawing one to the X server), and on an idle
  # virtual machine waking the other core for each added milliseconds that
  # were the machine's, not the program's (the search measured 17-21 ms
  # across two cores and 5.6 ms on one).
  VANTREL_BENCH_DISPLAY=1 exec taskset -c 0 tools/with-display "$0" "$@"
fi

rounds=${FOOTPRINT_ROUNDS:-1000}
logs=build/bench
rm -rf "$logs"
mkdir -p "$logs"
status=0

# run NAME DIR COMMAND...: runs a benchmark in DIR, its output in build/bench/NAME.log.
run() {
  local name=$1 dir=$2
  shift 2
  # Wine's services from the benchmark before (the detection's WMI among
  # them) wind down for a few seconds after it ends, on the same core: wait
  # for them, or they take their share of the next benchmark's time.
  WINEPREFIX="$root/build/wineprefix" /usr/lib/wine/wineserver -w
  local start=$SECONDS
  printf '%-24s' "$name" >&2
  if (cd "$dir" && "$@") >"$logs/$name.log" 2>"$logs/$name.err"; then
    echo "$((SECONDS - start)) s" >&2
  else
    echo "FAILED, see $logs/$name.log and .err" >&2
    tail -n 5 "$logs/$name.log" "$logs/$name.err" >&2
    status=1
  fi
}
wine=$root/tools/wine-run
run catalogue_open_bench build/native/bin ./catalogue_open_bench
run cattool_pack_bench build/native/bin ./cattool_pack_bench
run judge_bench build/native/bin ./judge_bench
# A process decodes its pictures once, so the first start-up is timed once
# per process: three processes, the best one counts.
for i in 1 2 3; do
  run startup_paint_bench.$i build/win64/bin "$wine" ./startup_paint_bench.exe
done
run detect_bench build/win64/bin "$wine" ./detect_bench.exe
run game_list_bench build/win64/bench/game_list_bench "$wine" ./game_list_bench.exe
run layered_window_bench build/win64/bin "$wine" ./layered_window_bench.exe
run footprint_bench build/win64/bin "$wine" ./footprint_bench.exe "$rounds"

# The shipped program's size, and what the release's strip leaves of it.
exe=build/win32/bin/VantrelCheck.exe
stripped=$(mktemp)
trap 'rm -f "$stripped"' EXIT
i686-w64-mingw32-strip -o "$stripped" "$exe"
kb() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.1f", b / 1024 }'; }
{
  echo "BENCH exe_size $(kb "$exe") KB - 32-bit VantrelCheck.exe as built (Release, with symbols) | -"
  echo "BENCH exe_stripped $(kb "$stripped") KB $(kb "$exe") The same, stripped as the release packs it | as built"
} >"$logs/sizes.log"

# BENCH <name> <value> <unit> <baseline or -> <what> | <baseline's what>
# The Windows programs end their lines with CR LF; the CR would end up inside
# the table's cells.
table=$(cat "$logs"/*.log | tr -d '\r' | grep -a '^BENCH ' | awk '
  function figure(v, unit) {
    if (unit == "ms") return sprintf(v < 1 ? "%.3f ms" : "%.2f ms", v)
    if (unit == "MB" || unit == "KB") return sprintf("%.1f %s", v, unit)
    return sprintf("%d %s", v, unit)
  }
  BEGIN {
    # The order of the table: start-up, the three steps, the footprint, size.
    n = split("startup_paint_first startup_paint_later startup_paint_floor detect_hardware game_list_fill game_list_fill_shown " \
              "game_list_search catalogue_open cattool_pack_heap cattool_pack_rss judge_games judge_read judge_filter layered_recomposition working_set " \
              "committed_private gdi_objects windows exe_size exe_stripped", order, " ")
    print "| What | Figure | Baseline, same run | Ratio |"
    print "|---|---:|---|---:|"
  }
  {
    name = $2; value = $3; unit = $4; base = $5
    text = $0; sub(/^BENCH +[^ ]+ +[^ ]+ +[^ ]+ +[^ ]+ +/, "", text)
    split(text, parts, / \| /)
    if (base == "-") { baseline = "-"; ratio = "-" }
    else {
      baseline = parts[2] ": " figure(base, unit)
      r = base > 0 ? value / base : 0
      ratio = r >= 10 ? sprintf("%.0f", r) : sprintf("%.2f", r)
    }
    # A figure measured by several processes: the best, with its own baseline.
    if (name in best && best[name] <= value + 0) next
    best[name] = value + 0
    row[name] = "| " parts[1] " | " figure(value, unit) " | " baseline " | " ratio " |"
  }
  END {
    for (i = 1; i <= n; i++) if (order[i] in row) { print row[order[i]]; delete row[order[i]] }
    for (name in row) print row[name]
  }')
echo
echo "$table"
if [ "$status" -ne 0 ]; then
  echo "some benchmarks failed; docs/benchmarks.md left as it was" >&2
  exit 1
fi

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
wine_version=$(/usr/lib/wine/wine64 --version 2>/dev/null || echo unknown)
cat >docs/benchmarks.md <<EOF
# Benchmarks

Figures from one run of \`bench/run.sh\` on $(date -u +%Y-%m-%d), commit
$(git rev-parse --short HEAD). Each figure stands beside a baseline measured in
the same run by the same program, so the ratio says more than the figure on a
shared machine. Timings are the best of several runs unless they say otherwise;
even so, runs of the same code on these shared 2-core machines differ, and the
machines differ more. On one core, six runs of the game list's benchmark at
371f8c2 gave: the plain read 1.9 to 2.3 ms; the list's fill 3.7 to 4.8 times it
and the search 2.4 to 3.0 times. One run of this script before it waited for
Wine's services of the benchmark before to wind down gave the fill 5.5 times.
Nine runs of the start-up at 371f8c2 gave the first 6.7 to 9.0 ms, the later
ones 6.3 to 6.8 ms, and the least any program does there 3.4 to 3.8 ms. On a
machine where that least took 12.0 to 16.7 ms under Wine, four times as long,
five runs of
the start-up at ca8ab49 (the splash destroyed after the main window has
painted) gave later start-ups 1.28 to 1.55 times that least of the same run,
and five at 7caeeed before it, run alternately with them, 1.60 to 1.68 times.
Before the benchmarks ran on one core, the first start-up had ranged from 22
to 127 ms.

$table

Machine: $(nproc) cores ($cpu; the benchmarks ran on one of them, see \`bench/run.sh\`), Debian $(cut -d. -f1 /etc/debian_version 2>/dev/null || echo '?'),
$wine_version (64-bit) on Xvfb. The Windows figures come from the x86_64
build under 64-bit Wine (the tests run both builds); the catalogue's open time from the native build, which runs with AddressSanitizer
and UndefinedBehaviorSanitizer.

## What each figure is

- **Splash's check to main window fully painted**: the real start-up in-process
  (\`bench/startup_paint_bench.cpp\`) on the sample catalogue, from the moment
  the splash timer's tick is taken from the queue to the main window visible
  with its background, list and controls and no paint left owed. The splash's
  timer is shortened so that a run does not wait three seconds. The least any
  program does there is timed by the same program with nothing of ours in
  it: a bare window of the main window's size shown and given a ready page in
  one BitBlt, and a layered window of the splash's size destroyed, until the
  queue is empty (its log also times the layered window hidden instead,
  as the program does: about as long). The program shows the main window
  with the page it composed behind the splash and hides the splash; the
  splash's window and controls are destroyed from a timer once the queue is
  idle, after the main window has painted and the clock has stopped. Under
  Wine the floor is most of a later start-up; the rest is the drive box's
  text, which Wine prints only on the shown window, the activation passing
  from the splash to the main window and the input method's window. The
  steps of one start-up are in \`build/bench/startup_paint_bench.1.log\`.
- **Full hardware detection**: \`DetectHardware\` against the same six WMI
  queries and property reads done in raw COM (\`bench/detect_bench.cpp\`).
- **Game list**: \`bench/game_list_bench.cpp\` fills the real list from
  a generated catalogue, its validating open included, as the program does
  behind the splash (the main window hidden, the list's first rows painted
  into a kept picture), and again on the shown window, where Wine adds a
  frame change of several milliseconds for the list's new scroll bar; and it
  searches the list for a name typed into the search box (the first match
  selected, scrolled to and given the focus);
  \`catalogue_open_bench\` opens a catalogue of the same size natively. The
  fill's and the search's steps are in \`build/bench/game_list_bench.log\`.
- **Catalogue tool's memory**: \`bench/cattool_pack_bench.cpp\` writes a
  CSV of 100,001 games with the recommended columns, then packs it in a child
  process and reads it plainly in another, each child's peak of live heap
  counted by the program's own operator new and delete, its peak resident set
  from wait4 (in the native build, with AddressSanitizer's quarantine of
  freed blocks turned off). It fails unless dump then pack gives back the
  packed file byte for byte.
- **Layered window**: a splash-sized layered window with skinned children
  recomposed as the pointer crosses a button (\`bench/layered_window_bench.cpp\`).
- **Footprint**: \`bench/footprint_bench.cpp\` starts the program, then clicks
  steps one, two and three on the real main window $rounds times with a stand-in
  for WMI (memory, sound, disk and display keys are read for real). Committed
  private memory and GDI objects are counted from sources that work under Wine
  (see \`win/testing/process_counts.h\`), the working set with GetProcessMemoryInfo.
  The last round's scanning window is let close before the count. The first
  rounds decode the other pages' pictures and icons once, so the figures after
  the rounds stand above those after start-up; \`app_soak_test\` checks that
  they stay flat from then on. The rounds' time is in \`build/bench/footprint_bench.log\`.
- **Size**: \`build/win32/bin/VantrelCheck.exe\`, and stripped with
  \`i686-w64-mingw32-strip\` as \`tools/pack-release.sh\` does.

## Reproducing

    bench/run.sh

It builds what it needs (\`tools/build.sh native win64\` and the 32-bit program), runs every
benchmark, prints this table and rewrites this file. Each program's full output,
with figures beyond the table, is in \`build/bench/\`; each program can also be run
alone, for example
\`tools/with-display tools/wine-run build/win64/bin/detect_bench.exe\`.
EOF
echo "written to docs/benchmarks.md" >&2
