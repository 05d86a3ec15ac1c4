#!/usr/bin/env bash
# Builds the shipped 32-bit program and packs it for players:
# build/release/VantrelCheck-VERSION.zip and its .sha256 beside it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
tools/setup.sh
echo "building the shipped i686 program, its catalogue tool and the packed catalogue (build/win32)"
tools/build.sh --programs win32
zip=build/release/VantrelCheck-$(cat VERSION).zip
tools/pack-release.sh build/win32/bin "$zip"
unzip -l "$zip"
cat "$zip.sha256"
# The zip is packed, not run, here: the test command's release test works
# it to a verdict, with the x86_64 twin where the machine runs no 32-bit
# programs.
if tools/runs-32bit -q; then
  echo "packed, not run: bash tools/test.sh checks this zip's program to a verdict (release_test)"
else
  echo "packed, not run: $(tools/runs-32bit || true); bash tools/test.sh packs the same zip and works its catalogue to a verdict with the x86_64 twin (release_test)"
fi
