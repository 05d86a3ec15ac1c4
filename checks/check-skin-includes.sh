#!/usr/bin/env bash
# skin/ is a self-contained library: its sources include only skin/, win/, the
# standard library and the system's headers. Fails, naming each line, when one
# includes anything else of ours. Usage: check-skin-includes.sh [SKIN_DIR]
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=${1:-$root/skin}
ours='(app|runtime|catalogue|probe|evaluation|assets|tools)/'
bad=$(grep -rnE '^[[:space:]]*#[[:space:]]*include' "$dir" |
  grep -E "#[[:space:]]*include[[:space:]]*(\"|<$ours)" |
  grep -vE '#[[:space:]]*include[[:space:]]*"(skin|win)/' || true)
if [ -n "$bad" ]; then
  echo "skin/ includes what it may not:"
  echo "$bad"
  exit 1
fi
echo "skin/ includes only skin/, win/ and system headers"
