#!/usr/bin/env bash
# The layout check passes on the tree, and fails on an added forbidden include
# and on an added forbidden link. The link graph comes from a scratch
# configure of the tree (or of a changed copy), with the build's toolchain.
# Usage: check_layout_test.sh [TOOLCHAIN_FILE]
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
check="$root/checks/check-layout.py"
toolchain=()
[ -n "${1:-}" ] && toolchain=(-DCMAKE_TOOLCHAIN_FILE="$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

# Writes the link graph of the tree at $1 to $2.
graph() {
  cmake -S "$1" -B "$tmp/configure-$(basename "$2")" -G Ninja "${toolchain[@]}" \
    --graphviz="$2" >"$tmp/configure.log" 2>&1 || { cat "$tmp/configure.log"; return 1; }
}

# A copy of the sources the check reads, without any build folder.
copy_tree() {
  rm -rf "$tmp/src"
  mkdir "$tmp/src"
  (cd "$root" && for f in *; do
    [ "$f" = build ] || cp -a "$f" "$tmp/src/"
  done)
}

graph "$root" "$tmp/tree.dot" || exit 1
echo "== the tree"
python3 "$check" --graph "$tmp/tree.dot" || failed=1

# $1: what was added; $2: the arrow the check must name; $3: the graph;
# $4, where given: the line the check must say instead of the arrow's.
expect_refused() {
  local out says=${4:-forbidden arrow $2}
  out=$(python3 "$check" --root "$tmp/src" --layout "$root/docs/layout.md" --graph "$3" 2>&1)
  local status=$?
  echo "== $1"
  echo "$out"
  if [ $status != 1 ] || ! grep -qF "$says" <<<"$out"; then
    echo "FAIL: not refused ($says)"
    failed=1
  fi
}

# Forbidden includes, one a line: the file it is added to, the header, the
# arrow the check must name. The catalogue, its tests included, is pure and
# uses nothing above base/; base/ uses nothing of ours.
while IFS='|' read -r file header arrow; do
  copy_tree
  [ -f "$tmp/src/$file" ] || { echo "FAIL: no $file to add the include to"; failed=1; continue; }
  printf '#include "%s"\n' "$header" >>"$tmp/src/$file"
  expect_refused "an include of $header in $file" "$arrow" "$tmp/tree.dot"
done <<'CASES'
catalogue/name_match.cpp|app/steps.h|catalogue/ -> app/
catalogue/record_database.cpp|runtime/window_runtime.h|catalogue/ -> runtime/
catalogue/tests/field_conversion_test.cpp|runtime/tests/exit_report.h|catalogue/ -> runtime/
base/fatal.cpp|runtime/window_runtime.h|base/ -> runtime/
skin/png_button.cpp|runtime/window_runtime.h|skin/ -> runtime/
skin/fit.cpp|catalogue/name_match.h|skin/ -> catalogue/
win/gdi.cpp|skin/fit.h|win/ -> skin/
CASES

# Includes that hide their folder: a bare name, or a folder not of ours.
while IFS='|' read -r file line; do
  copy_tree
  [ -f "$tmp/src/$file" ] || { echo "FAIL: no $file to add the include to"; failed=1; continue; }
  printf '%s\n' "$line" >>"$tmp/src/$file"
  expect_refused "$line in $file" "" "$tmp/tree.dot" "include names no folder of ours: $file:"
done <<'CASES'
skin/png_button.cpp|#include "local.h"
base/convert.cpp|  #  include "convert.h"
skin/fit.cpp|#include "tools/x.h"
CASES

# A header the build generates, and system headers, are no arrow.
copy_tree
printf '#include "vantrel_version.h"\n#include <windows.h>\n#include <vector>\n' >>"$tmp/src/app/main_window.cpp"
echo "== generated and system headers in app/"
python3 "$check" --root "$tmp/src" --layout "$root/docs/layout.md" --graph "$tmp/tree.dot" ||
  { echo "FAIL: a generated or system header refused"; failed=1; }

copy_tree
# Beside the library's own links: the native build leaves the file early.
sed -i 's/^target_link_libraries(catalogue PUBLIC base)$/&\ntarget_link_libraries(catalogue PUBLIC evaluation)/' \
  "$tmp/src/catalogue/CMakeLists.txt"
grep -q 'catalogue PUBLIC evaluation' "$tmp/src/catalogue/CMakeLists.txt" || {
  echo "FAIL: catalogue/CMakeLists.txt has no line to add the link beside"
  exit 1
}
graph "$tmp/src" "$tmp/linked.dot" || exit 1
expect_refused 'a link of catalogue to evaluation' 'catalogue/ -> evaluation/: catalogue links evaluation' \
  "$tmp/linked.dot"

[ $failed = 0 ] && echo "layout check: passes on the tree, refuses the added arrows"
exit $failed
