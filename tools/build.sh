#!/usr/bin/env bash
# Builds everything: native (pure logic with sanitizers, catalogue tool),
# i686 Windows (the shipped program and its tests under Wine's 32-bit half),
# x86_64 Windows (the same sources and tests under 64-bit Wine).
# With --programs only what runs and packs the program is built: the
# catalogue tool, the program, the driver and the packed catalogue.
# Usage: tools/build.sh [--programs] [native|win64|win32|fuzz ...]   (default: native win64 win32)
set -eu
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
programs_only=0
if [ "${1:-}" = --programs ]; then
  programs_only=1
  shift
fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(native win64 win32)
# The Windows builds pack the sample catalogue with the native cattool, so the
# native build comes first whenever a Windows build is asked for.
ordered=()
for t in "${targets[@]}"; do
  case "$t" in win64 | win32) ordered=(native) ;; esac
done
for t in "${targets[@]}"; do
  [[ " ${ordered[*]} " == *" $t "* ]] || ordered+=("$t")
done
host_cattool="$root/build/native/bin/cattool"
# Rebuilds after a switch of branch or a fresh clone on the same machine reuse
# earlier compilations.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
fi
for t in "${ordered[@]}"; do
  build_targets=()
  case "$t" in
    native) args=(-DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc)
            [ $programs_only = 0 ] || build_targets=(cattool) ;;
    # Optimised as the shipped program is, and without the debug information
    # that would cost a third of its compile time.
    win64) args=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release
                 -DVANTREL_HOST_CATTOOL="$host_cattool") ;;
    # The shipped program is an optimised build; its tests are built the same way.
    win32) args=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686.cmake" -DCMAKE_BUILD_TYPE=Release
                 -DVANTREL_BUILD_TESTS=ON -DVANTREL_BUILD_BENCHMARKS=OFF
                 -DVANTREL_HOST_CATTOOL="$host_cattool") ;;
    fuzz) args=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DVANTREL_FUZZ=ON) ;;
    *) echo "unknown build: $t" >&2; exit 2 ;;
  esac
  case "$t" in
    win64 | win32) [ $programs_only = 0 ] || build_targets=(VantrelCheck cattool vantrel-driver sample_database) ;;
  esac
  # A build folder configured with other settings (an older checkout's) is
  # configured again, since CMake keeps cached settings otherwise.
  settings="${args[*]} ${launcher[*]}"
  if [ ! -f "build/$t/build.ninja" ] || [ "$(cat "build/$t/.vantrel-settings" 2>/dev/null)" != "$settings" ]; then
    cmake -S . -B "build/$t" -G Ninja "${args[@]}" "${launcher[@]}" >/dev/null
    printf '%s' "$settings" >"build/$t/.vantrel-settings"
  fi
  cmake --build "build/$t" ${build_targets[@]+--target "${build_targets[@]}"}
done
