#!/usr/bin/env bash
# The wide-call check passes on the program's sources and fails on each kind
# of narrow use.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
check=(bash "$here/check-wide-calls.sh")
failed=0
"${check[@]}" >/dev/null || { "${check[@]}"; echo "FAIL: the program's sources do not pass"; failed=1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for line in 'SetWindowTextA(hwnd, "x");' '::SendMessageA (hwnd, WM_SETTEXT, 0, 0);' \
  'TOOLINFOA tool{};' 'MultiByteToWideChar(CP_ACP, 0, a, -1, w, 9);' \
  'SendMessageW(tip, TTM_ADDTOOLA, 0, 0);' 'return MessageBoxA(nullptr, t, c, 0);'; do
  printf '#include <windows.h>\nvoid f() {\n    %s\n}\n' "$line" >"$tmp/a.cpp"
  if "${check[@]}" "$tmp" >/dev/null; then
    echo "FAIL: not caught: $line"
    failed=1
  fi
done
printf 'void f() {\n    SetWindowTextW(h, L"x");\n    SHGetDiskFreeSpaceA(root, &a, &b, &c);\n    RegOpenKeyExA(k, "SYSTEM", 0, 0, &key);\n}\n' >"$tmp/a.cpp"
"${check[@]}" "$tmp" >/dev/null || { echo "FAIL: wide calls and ASCII-only narrow ones refused"; failed=1; }
[ $failed = 0 ] && echo "wide-call check: all cases behave"
exit $failed
