#!/usr/bin/env bash
# Installs what building and running need on Debian 12 (as root); with
# --for-tests also what only the test command needs (the fuzzing compiler, the
# format check's clang-format, Python, which rebuilds the fuzz corpus to
# compare it with the committed one, and the X headers of the frame test's
# screen filming).
# Installs nothing when everything is there already. Says one line a phase;
# the package tools' own output goes to build/setup.log, whose path is
# printed where a phase fails.
set -eu
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
log=$root/build/setup.log
# quietly WHAT COMMAND...: one line for the phase, its output in the log.
quietly() {
  local what=$1
  shift
  echo "$what"
  mkdir -p "$(dirname "$log")"
  echo "== $what" >>"$log"
  if ! "$@" >>"$log" 2>&1 </dev/null; then
    echo "failed: $what; its output is in $log" >&2
    exit 1
  fi
}
packages=(cmake ninja-build g++ googletest g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  wine64 xvfb xauth x11-utils xdotool fonts-wqy-microhei locales imagemagick ccache zip unzip)
# The shipped program is 32-bit: Wine's 32-bit half runs it, and without its
# 32-bit GL and X libraries Wine cannot ask the display driver about the card
# (WMI then names the video card "VideoController1" with a made-up 512 MB).
# Where the kernel runs no 32-bit programs they could not run either: they
# are left out, and the x86_64 build stands in for the shipped one.
i386_packages=()
if "$(dirname "${BASH_SOURCE[0]}")/runs-32bit" -q; then
  i386_packages=(wine32:i386 libgl1:i386 libgl1-mesa-dri:i386 libxrender1:i386 libxrandr2:i386 libxi6:i386
    libxinerama1:i386 libxcomposite1:i386 libxfixes3:i386 libxxf86vm1:i386)
fi
if [ "${1:-}" = --for-tests ]; then
  packages+=(clang libclang-rt-14-dev clang-format python3 libx11-dev libxext-dev)
fi
missing=()
for p in "${packages[@]}" ${i386_packages[@]+"${i386_packages[@]}"}; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  : >"$log" 2>/dev/null || true
  export DEBIAN_FRONTEND=noninteractive
  if [ ${#i386_packages[@]} -gt 0 ]; then
    dpkg --print-foreign-architectures | grep -qx i386 || quietly "adding the i386 architecture" dpkg --add-architecture i386
  fi
  quietly "updating the package lists" apt-get update -q
  quietly "installing ${#missing[@]} packages: ${missing[*]}" \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# Wine turns non-ASCII command-line text and file names into garbage without
# the Unix locale. The program runs under the Chinese one; the tests also
# under the Traditional Chinese and the English ones (code pages 950, 1252).
wanted_locales=()
for name in zh_CN zh_TW en_US; do
  locale -a 2>/dev/null | grep -qi "^$name\.utf-\?8\$" && continue
  grep -q "^$name.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null || echo "$name.UTF-8 UTF-8" >>/etc/locale.gen
  wanted_locales+=("$name")
done
[ ${#wanted_locales[@]} = 0 ] || quietly "generating the locales ${wanted_locales[*]}" locale-gen
