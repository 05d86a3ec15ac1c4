#!/usr/bin/env bash
# skin/ can be taken alone: a project of its own adds skin/ (and with it
# win/) and nothing else of ours, builds with the given toolchain, and its
# program binds a control. Usage: standalone_test.sh TOOLCHAIN_FILE
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
skin=$(cd "$here/.." && pwd)
toolchain=${1:?usage: standalone_test.sh TOOLCHAIN_FILE}
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$here/standalone" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DSKIN_DIR="$skin" "${launcher[@]}" >"$build/configure.log" 2>&1 ||
  { echo "FAIL: the project that takes skin/ alone does not configure"; tail -n 20 "$build/configure.log"; exit 1; }
cmake --build "$build" --target skin_consumer >"$build/build.log" 2>&1 ||
  { echo "FAIL: skin/ taken alone does not build"; grep -m 20 -E 'error|undefined' "$build/build.log"; exit 1; }
out=$("$skin/../tools/wine-run" "$build/skin_consumer.exe" 2>/dev/null | tr -d '\r')
echo "$out"
[[ "$out" == *"a picture box bound"* ]] || { echo "FAIL: the program built on skin/ alone did not bind"; exit 1; }
echo PASS
