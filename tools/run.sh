#!/usr/bin/env bash
# Installs what is missing, builds the shipped 32-bit program, and starts it
# under Wine beside the sample catalogue. On an X display the program runs
# until it is closed; without one it runs on a virtual display, a screenshot of
# the main window is saved to build/screenshot-main.png, and the program is
# closed again.
# Where the machine runs no 32-bit programs (tools/runs-32bit), the x86_64
# build of the same sources is built and started instead, after a line that
# says why.
# With --screenshots (always on a virtual display) a game is checked instead
# and the three pages are saved as build/screenshots/step1.png, step2.png and
# step3.png, the verdict with the pointer resting on a result line as
# verdict-detail.png, and the verdict on a display at 200% as step3-200.png;
# with --update-docs they replace the README's pictures in docs/screenshots/.
# A program that does not start, or whose main window never shows, is
# reported as such, and the command ends with status 1.
set -eu
screenshots=0
shot_dir=build/screenshots
case "${1:-}" in
  --screenshots) screenshots=1 ;;
  --update-docs) screenshots=1 shot_dir=docs/screenshots ;;
  "") ;;
  *) echo "usage: tools/run.sh [--screenshots | --update-docs]" >&2; exit 2 ;;
esac
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

# On the virtual display: start the program, wait for its main window, take
# the pictures, close it.
if [ -n "${VANTREL_RUN_BIN:-}" ]; then
  bin=$VANTREL_RUN_BIN
  driver() { tools/wine-run "$bin/vantrel-driver.exe" "$@" | tr -d '\r'; return "${PIPESTATUS[0]}"; }
  tools/wine-run "$bin/VantrelCheck.exe" &
  program=$!
  # Asked a few seconds at a time, so that a program that ended at its start
  # is reported at once rather than after a minute. The driver says 1 while
  # there is no window yet; any other failure is its own.
  rect= code=1
  for _ in $(seq 30); do
    rect=$(driver wait-main 2 2>/dev/null) && break
    code=$? rect=
    [ $code = 1 ] && kill -0 $program 2>/dev/null || break
  done
  if ! [[ "$rect" =~ ^-?[0-9]+\ -?[0-9]+\ [0-9]+\ [0-9]+$ ]]; then
    if kill -0 $program 2>/dev/null; then
      # Wine's process is the wrapper's child.
      pkill -P $program
      kill $program
      if [ $code = 1 ]; then
        echo "the program started, but its main window did not show within a minute" >&2
      else
        echo "the program started, but $bin/vantrel-driver.exe, which waits for its window, did not (code $code)" >&2
      fi
    else
      wait $program && code=0 || code=$?
      echo "the program did not start: $bin/VantrelCheck.exe ended with code $code" >&2
    fi
    exit 1
  fi
  sleep 1
  read -r x y w h <<<"$rect"
  save() { sleep 1; import -window root -crop "${w}x${h}+${x}+${y}" +repage "$1"; }
  # work COMMAND...: the driver works the program; a failure ends the run.
  work() {
    driver "$@" >/dev/null || { echo "vantrel-driver $* failed" >&2; driver close-main; exit 1; }
  }
  if [ "$VANTREL_SCREENSHOTS" = at-200 ]; then
    # The verdict on a display at 200%, for the README beside the one at 100%.
    work search 英雄
    work step 2
    work step 3
    save "$VANTREL_SHOT/step3-200.png"
  elif [ "$VANTREL_SCREENSHOTS" = 1 ]; then
    work search 英雄
    save "$VANTREL_SHOT/step1.png"
    work step 2
    save "$VANTREL_SHOT/step2.png"
    work step 3
    save "$VANTREL_SHOT/step3.png"
    # The pointer resting on the processor line shows its full figures. The
    # tooltip may reach past the window's edge: the picture takes it in.
    read -r _ lx ly _ <<<"$(driver controls | grep '^CpuResultLabel ')"
    xdotool mousemove $((x + lx + 6)) $((y + ly + 3)) sleep 0.3 mousemove $((x + lx + 12)) $((y + ly + 6))
    sleep 1
    if tip=$(driver tooltip 2 2>/dev/null); then
      tip=${tip%%$'\n'*}  # its rectangle; its text follows
      read -r tx ty tw th <<<"$tip"
      left=$((tx < x ? tx : x)) top=$((ty < y ? ty : y))
      right=$((tx + tw > x + w ? tx + tw : x + w)) bottom=$((ty + th > y + h ? ty + th : y + h))
      import -window root -crop "$((right - left))x$((bottom - top))+${left}+${top}" +repage "$VANTREL_SHOT/verdict-detail.png"
    else
      save "$VANTREL_SHOT/verdict-detail.png"
    fi
    xdotool mousemove 0 0
  else
    save "$VANTREL_SHOT"
  fi
  work close-main
  wait $program
  exit
fi

# The shipped program is the 32-bit one; a machine that cannot run it gets
# its x86_64 twin, built from the same sources.
build=win32
if ! why=$(tools/runs-32bit); then
  build=win64
  echo "$why: starting the x86_64 build of the same sources (build/win64) in place of the shipped 32-bit program"
fi
tools/setup.sh
tools/build.sh --programs $build
bin=build/$build/bin
[ -f "$bin/database.dat" ] || { echo "no catalogue at $bin/database.dat" >&2; exit 1; }

if [ $screenshots = 0 ] && [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  # A desktop has a window manager: let it manage the windows.
  export WINEPREFIX="$root/build/wineprefix-desktop"
  VANTREL_UNMANAGED_WINDOWS=0 tools/wine-prefix
  echo "starting $bin/VantrelCheck.exe"
  exec tools/wine-run "$bin/VantrelCheck.exe"
fi

# The pictures come from a display of their own, whatever desktop is open.
[ $screenshots = 0 ] || unset DISPLAY
tools/wine-prefix
shot="$root/build/screenshot-main.png"
if [ $screenshots = 1 ]; then
  mkdir -p "$shot_dir"
  shot="$root/$shot_dir"
fi
VANTREL_RUN_BIN=$bin VANTREL_SCREENSHOTS=$screenshots VANTREL_SHOT=$shot tools/with-display "$0"
if [ $screenshots = 1 ]; then
  # Again on a display at 200%, in a prefix of that scale.
  VANTREL_DPI=192 tools/wine-prefix
  VANTREL_DPI=192 VANTREL_RUN_BIN=$bin VANTREL_SCREENSHOTS=at-200 VANTREL_SHOT=$shot tools/with-display "$0"
  echo "the program ran on a virtual display; its three pages: $shot/step1.png, step2.png, step3.png;"
  echo "the verdict with the pointer on the processor line: $shot/verdict-detail.png;"
  echo "the verdict on a display at 200%: $shot/step3-200.png"
else
  echo "the program ran on a virtual display; its main window: $shot"
fi
