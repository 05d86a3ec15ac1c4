#!/usr/bin/env bash
# tools/wine-run passes a program's exit status on, and Wine's messages in
# the Windows code page (GBK here) reach the terminal as UTF-8 while lines
# already in UTF-8 stay as they are; it refuses a display scale it has no
# prefix for.
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# cmd writes its echo in the console's code page: 失败 as the GBK bytes ca a7 b0 dc.
said=$("$root/tools/wine-run" cmd /c 'echo 失败 1>&2' 2>&1 >/dev/null | tr -d '\r')
[ "$said" = "失败 " ] || fail "a GBK line reads: $(od -An -c <<<"$said" | head -2)"
# A line that is UTF-8 already stays as it is: type copies a file's bytes.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf '游戏 ok\r\n' >"$tmp/utf8.txt"
said=$("$root/tools/wine-run" cmd /c "type Z:${tmp//\//\\}\\utf8.txt 1>&2" 2>&1 >/dev/null | tr -d '\r')
[ "$said" = "游戏 ok" ] || fail "a UTF-8 line reads: $said"
said=$("$root/tools/wine-run" cmd /c 'exit 7' 2>&1 >/dev/null)
code=$?
[ $code = 7 ] || fail "the exit status 7 came back as $code; Wine said: ${said:-nothing}"
# A display scale that is not one is refused before any prefix is made for it.
for dpi in 200% 95 481 1920 ' 192'; do
  said=$(VANTREL_DPI=$dpi "$root/tools/wine-run" cmd /c 'exit 0' 2>&1)
  code=$?
  [ $code = 2 ] && [[ "$said" == *"VANTREL_DPI must be"* ]] ||
    fail "VANTREL_DPI='$dpi' gave status $code: $said"
  [ ! -e "$root/build/wineprefix-dpi$dpi" ] || fail "VANTREL_DPI='$dpi' made a prefix"
done
[ $failures = 0 ] && echo PASS || exit 1
