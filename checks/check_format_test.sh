#!/usr/bin/env bash
# The format check passes on the project and fails on a file laid out wrongly.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
check="$here/check-format.sh"
failed=0
"$check" >/dev/null || { echo "FAIL: the project itself is not laid out as .clang-format says"; "$check" | tail -n 20; failed=1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf 'int Twice(int x) {\n    return 2 * x;\n}\n' >"$tmp/good.cpp"
"$check" "$tmp" >/dev/null || { echo "FAIL: a well laid out file refused"; failed=1; }
printf 'int Twice(int x){return 2*x;}\n' >"$tmp/bad.cpp"
if "$check" "$tmp" >/dev/null 2>&1; then
  echo "FAIL: a badly laid out file passed"
  failed=1
fi
[ $failed = 0 ] && echo "format check: all cases behave"
exit $failed
