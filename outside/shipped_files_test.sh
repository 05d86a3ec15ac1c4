#!/usr/bin/env bash
# The shipped i686 files, checked without running any of them, so that a
# machine that runs no 32-bit programs still checks what it ships: each is a
# 32-bit x86 program of its subsystem that imports system DLLs only; the
# program carries the icon, version information and manifest that app/app.rc
# declares, the same as its x86_64 twin; and it holds every picture of
# assets/ as an ImageBytes constant (a 32-bit 1, a 32-bit length, the file's
# bytes), the same pictures as the twin.
# Usage: shipped_files_test.sh BUILD_DIR   (build/win32; the twin is build/win64)
set -u
build=$(cd "${1:?usage: shipped_files_test.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
twin="$root/build/win64"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
objdump=x86_64-w64-mingw32-objdump

# What Windows itself provides (oleacc, the accessibility run time, on every
# Windows since 2000); GDI+ is loaded by name, never imported.
system_dlls=" $(echo advapi32 comctl32 gdi32 kernel32 msimg32 msvcrt ole32 oleacc oleaut32 shell32 user32 uxtheme \
  winmm version | sed 's/\([a-z0-9]*\)/\1.dll/g') "
for entry in VantrelCheck.exe:2 cattool.exe:3 vantrel-driver.exe:3; do
  exe=${entry%:*} subsystem=${entry#*:}
  file="$build/bin/$exe"
  [ -f "$file" ] || { fail "$file is not built"; continue; }
  headers=$($objdump -p "$file")
  [ "$($objdump -f "$file" | sed -n 's/.*file format //p')" = pei-i386 ] && grep -q '^Magic.*(PE32)$' <<<"$headers" &&
    pass "$exe is a PE32 program for i386" || fail "$exe is not a PE32 program for i386"
  grep -qE "^Subsystem[[:space:]]+0000000$subsystem" <<<"$headers" &&
    pass "$exe: subsystem $subsystem ($(sed -n 's/^Subsystem.*(\(.*\))$/\1/p' <<<"$headers"))" ||
    fail "$exe: $(grep '^Subsystem' <<<"$headers"), expected $subsystem"
  imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z')
  foreign=
  for dll in $imports; do
    [[ "$system_dlls" == *" $dll "* ]] || foreign+=" $dll"
  done
  [ -n "$imports" ] && [ -z "$foreign" ] && pass "$exe imports system DLLs only: $(echo $imports)" ||
    fail "$exe imports${foreign:- nothing that was read}, which Windows does not provide"
done

# The resources, as windres reads them back, without the memory flags that
# only the source states. Each toolchain's windres reads its own kind of
# program only.
resources() {
  local windres=i686-w64-mingw32-windres
  [ "${1:-}" != -i ] || [ "$($objdump -f "$2" | sed -n 's/.*file format //p')" != pei-x86-64 ] ||
    windres=x86_64-w64-mingw32-windres
  $windres "$@" -O rc 2>&1 | sed 's#\(/\* RT_[A-Z_]* \*/\).*#\1#'
}
shipped=$(resources -i "$build/bin/VantrelCheck.exe")
declared=$(cd "$root" && resources -I . -I "$build/generated" app/app.rc)
grep -q 'RT_MANIFEST' <<<"$shipped" && grep -q 'VERSIONINFO' <<<"$shipped" && grep -q 'RT_GROUP_ICON' <<<"$shipped" &&
  [ "$shipped" = "$declared" ] && pass "the icon, version information and manifest are app/app.rc's" ||
  fail "the resources differ from app/app.rc's: $(diff <(echo "$declared") <(echo "$shipped") | head -5)"
if [ -f "$twin/bin/VantrelCheck.exe" ]; then
  [ "$(resources -i "$twin/bin/VantrelCheck.exe")" = "$shipped" ] &&
    pass "the x86_64 twin carries the same resources" || fail "the x86_64 twin's resources differ"
else
  fail "the x86_64 twin is not built: $twin/bin/VantrelCheck.exe"
fi

# The pictures: each file that assets/CMakeLists.txt compiles in, at each
# scale it is drawn for, found whole behind its header; and every such
# constant in the program one of them.
python3 - "$root/assets" "$build/bin/VantrelCheck.exe" "$twin/bin/VantrelCheck.exe" <<'EOF' || failures=$((failures + 1))
import hashlib, os, re, struct, sys
assets, shipped, twin = sys.argv[1:]
listed = re.findall(r'\s([\w.-]+\.(?:png|jpg))\b', open(os.path.join(assets, 'CMakeLists.txt')).read())
# Each drawn for every scale: the 1x file, and the same name in 125/, 150/, 200/.
pictures = {os.path.join(folder, name): open(os.path.join(assets, folder, name), 'rb').read()
            for name in listed for folder in ('', '125', '150', '200')}
signatures = (b'\x89PNG\r\n\x1a\n', b'\xff\xd8\xff')

def constants(data):
    """The digests of every ImageBytes constant: a header before a PNG or JPEG start."""
    found = []
    for signature in signatures:
        at = data.find(signature)
        while at >= 8:
            one, size = struct.unpack_from('<II', data, at - 8)
            if one == 1 and at + size <= len(data):
                found.append(hashlib.sha256(data[at:at + size]).hexdigest())
            at = data.find(signature, at + 1)
    return sorted(found)

expected = sorted(hashlib.sha256(b).hexdigest() for b in pictures.values())
failed = False
for label, path in (('the i686 program', shipped), ('the x86_64 twin', twin)):
    if not os.path.exists(path):
        print(f'FAIL: {label} is not built: {path}'); failed = True; continue
    data = open(path, 'rb').read()
    missing = [n for n, b in pictures.items() if struct.pack('<II', 1, len(b)) + b not in data]
    if missing:
        print(f'FAIL: {label} lacks {", ".join(missing)}'); failed = True
    elif constants(data) != expected:
        print(f'FAIL: {label} holds {len(constants(data))} pictures, not the {len(expected)} of assets/'); failed = True
    else:
        print(f'ok: {label} holds the {len(expected)} pictures of assets/, each whole')
sys.exit(1 if failed else 0)
EOF

[ $failures = 0 ] && echo PASS || { echo "$failures failures"; exit 1; }
