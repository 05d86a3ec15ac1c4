#!/usr/bin/env bash
# The 32-bit probe: its test program is the 93-byte i386 exit it claims to be
# (a damaged byte would make every machine look like one without 32-bit), the
# override says no, and its answer agrees with the i386 loader where that is
# installed.
set -u
probe="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tools/runs-32bit"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$probe" --write "$tmp/exit32" || fail "the test program was not written"
header=$(readelf -h -l "$tmp/exit32" 2>&1)
for want in 'Class: +ELF32' 'Machine: +Intel 80386' 'Type: +EXEC' 'Entry point address: +0x8048054' \
  'LOAD +0x000000 0x08048000 0x08048000 0x0005d 0x0005d R E'; do
  grep -qE "$want" <<<"$header" || fail "readelf does not show '$want'"
done
[ "$(stat -c %s "$tmp/exit32")" = 93 ] || fail "the test program is $(stat -c %s "$tmp/exit32") bytes, not 93"
code=$(objdump -D -b binary -m i386 --start-address=0x54 "$tmp/exit32" | awk -F'\t' '/^ +[0-9a-f]+:/ { print $3 }')
[ "$(echo $code)" = 'mov $0x1,%eax xor %ebx,%ebx int $0x80' ] || fail "the code at the entry is: $(echo $code)"

said=$(VANTREL_NO_32BIT=1 "$probe") && fail "VANTREL_NO_32BIT=1 still answered yes"
[ -n "$said" ] || fail "the override gave no reason"

# The i386 loader, where libc6:i386 is there, is a second witness.
if [ -x /lib/ld-linux.so.2 ]; then
  if /lib/ld-linux.so.2 --version >/dev/null 2>&1; then loader=yes; else loader=no; fi
  if env -u VANTREL_NO_32BIT "$probe" -q; then answer=yes; else answer=no; fi
  [ "$answer" = "$loader" ] || fail "the probe says $answer, the i386 loader $loader"
fi
echo "the probe here: $("$probe")"
[ $failures = 0 ] && echo PASS || exit 1
