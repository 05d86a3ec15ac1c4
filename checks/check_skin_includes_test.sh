#!/usr/bin/env bash
# The include check passes on skin/ and fails on each kind of forbidden include.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
check="$here/check-skin-includes.sh"
failed=0
"$check" >/dev/null || { echo "FAIL: skin/ itself does not pass"; failed=1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for line in '#include "runtime/form.h"' '#include <app/main_window.h>' '  #  include "catalogue/x.h"' \
  '#include "local.h"'; do
  printf '#include <windows.h>\n#include "win/gdi.h"\n%s\n' "$line" >"$tmp/a.cpp"
  if "$check" "$tmp" >/dev/null; then
    echo "FAIL: not caught: $line"
    failed=1
  fi
done
printf '#include <windows.h>\n#include <vector>\n#include "skin/a.h"\n#include "win/gdi.h"\n' >"$tmp/a.cpp"
"$check" "$tmp" >/dev/null || { echo "FAIL: allowed includes refused"; failed=1; }
[ $failed = 0 ] && echo "include check: all cases behave"
exit $failed
