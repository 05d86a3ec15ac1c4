#!/usr/bin/env bash
# Builds the shipped 32-bit program and packs it for players:
# build/release/VantrelCheck-VERSION.zip and its .sha256 beside it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
tools/setup.sh
tools/build.sh --programs win32
zip=build/release/VantrelCheck-$(cat VERSION).zip
tools/pack-release.sh build/win32/bin "$zip"
unzip -l "$zip"
cat "$zip.sha256"
