#!/usr/bin/env bash
# Installs what is missing, builds the shipped 32-bit program, and starts it
# under Wine beside the sample catalogue. On an X display the program runs
# until it is closed; without one it runs on a virtual display, a screenshot of
# the main window is saved to build/screenshot-main.png, and the program is
# closed again.
# With --screenshots (always on a virtual display) a game is checked instead
# and the three pages are saved as build/screenshots/step1.png, step2.png and
# step3.png, and the verdict with the pointer resting on a result line as
# verdict-detail.png; with --update-docs they replace the README's pictures in
# docs/screenshots/.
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
tools/setup.sh
tools/build.sh --programs win32
bin=build/win32/bin
[ -f "$bin/database.dat" ] || { echo "no catalogue at $bin/database.dat" >&2; exit 1; }

if [ $screenshots = 0 ] && [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  # A desktop has a window manager: let it manage the windows.
  export WINEPREFIX="$root/build/wineprefix-desktop"
  [ -d "$WINEPREFIX/drive_c/windows/syswow64" ] || VANTREL_UNMANAGED_WINDOWS=0 tools/wine-prefix
  echo "starting $bin/VantrelCheck.exe"
  exec tools/wine-run "$bin/VantrelCheck.exe"
fi

# The pictures come from a display of their own, whatever desktop is open.
[ $screenshots = 0 ] || unset DISPLAY
[ -d build/wineprefix/drive_c/windows/syswow64 ] || tools/wine-prefix
shot="$root/build/screenshot-main.png"
if [ $screenshots = 1 ]; then
  mkdir -p "$shot_dir"
  shot="$root/$shot_dir"
fi
VANTREL_SCREENSHOTS=$screenshots tools/with-display bash -c '
  set -eu
  tools/wine-run "'"$bin"'/VantrelCheck.exe" &
  program=$!
  rect=$(tools/wine-run "'"$bin"'/vantrel-driver.exe" wait-main 60 | tr -d "\r")
  sleep 1
  read -r x y w h <<<"$rect"
  driver() { tools/wine-run "'"$bin"'/vantrel-driver.exe" "$@" >/dev/null; }
  save() { sleep 1; import -window root -crop "${w}x${h}+${x}+${y}" +repage "$1"; }
  if [ "$VANTREL_SCREENSHOTS" = 1 ]; then
    driver search 英雄
    save "'"$shot"'/step1.png"
    driver step 2
    save "'"$shot"'/step2.png"
    driver step 3
    save "'"$shot"'/step3.png"
    # The pointer resting on the processor line shows its full figures.
    xdotool mousemove $((x + 320)) $((y + 104)) sleep 0.3 mousemove $((x + 326)) $((y + 107))
    save "'"$shot"'/verdict-detail.png"
    xdotool mousemove 0 0
  else
    save "'"$shot"'"
  fi
  tools/wine-run "'"$bin"'/vantrel-driver.exe" close-main
  wait "$program"
'
if [ $screenshots = 1 ]; then
  echo "the program ran on a virtual display; its three pages: $shot/step1.png, step2.png, step3.png;"
  echo "the verdict with the pointer on the processor line: $shot/verdict-detail.png"
else
  echo "the program ran on a virtual display; its main window: $shot"
fi
