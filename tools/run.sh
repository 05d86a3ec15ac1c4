#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program under Wine beside
# the sample catalogue. On an X display the program runs until it is closed;
# without one it runs on a virtual display, a screenshot of the main window is
# saved to build/screenshot-main.png, and the program is closed again.
# With --screenshots (headless only) a game is checked instead and the three
# pages are saved as docs/screenshots/step1.png, step2.png and step3.png, the
# pictures in the README.
set -eu
screenshots=0
[ "${1:-}" != --screenshots ] || screenshots=1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
tools/setup.sh
tools/build.sh native win64 win32
bin=build/win64/bin
[ -f "$bin/database.dat" ] || { echo "no catalogue at $bin/database.dat" >&2; exit 1; }

if [ $screenshots = 0 ] && [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  # A desktop has a window manager: let it manage the windows.
  export WINEPREFIX="$root/build/wineprefix-desktop"
  [ -d "$WINEPREFIX" ] || VANTREL_UNMANAGED_WINDOWS=0 tools/wine-prefix
  echo "starting $bin/VantrelCheck.exe"
  exec tools/wine-run "$bin/VantrelCheck.exe"
fi

# The pictures come from a display of their own, whatever desktop is open.
[ $screenshots = 0 ] || unset DISPLAY
[ -d build/wineprefix ] || tools/wine-prefix
shot="$root/build/screenshot-main.png"
if [ $screenshots = 1 ]; then
  mkdir -p docs/screenshots
  shot="$root/docs/screenshots"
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
  else
    save "'"$shot"'"
  fi
  tools/wine-run "'"$bin"'/vantrel-driver.exe" close-main
  wait "$program"
'
echo "the program ran on a virtual display; its main window: $shot"
