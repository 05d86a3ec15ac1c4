#!/usr/bin/env bash
# Every C++ source and header is laid out as .clang-format says. Fails,
# naming each place, when one is not. Usage: check-format.sh [DIR...]
# (default: every source folder of the project).
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ $# -gt 0 ]; then
  dirs=("$@")
else
  dirs=()
  for d in app assets base bench catalogue cattool evaluation outside probe runtime skin win; do
    [ ! -d "$root/$d" ] || dirs+=("$root/$d")
  done
fi
mapfile -t files < <(find "${dirs[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
if [ ${#files[@]} -eq 0 ]; then
  echo "no sources found in ${dirs[*]}"
  exit 1
fi
# The style file is found from each file's folder upwards; outside the tree
# (the self-test's scratch files) the root's is named.
if ! clang-format --style="file:$root/.clang-format" --dry-run -Werror "${files[@]}"; then
  echo "not laid out as .clang-format says: run clang-format -i on the files above"
  exit 1
fi
echo "${#files[@]} sources laid out as .clang-format says"
