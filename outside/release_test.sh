#!/usr/bin/env bash
# The release zip as a player gets it, packed from this build as
# tools/release.sh packs the shipped one: for the i686 build it is the
# shipped zip itself, with the 32-bit program and catalogue tool. It is
# unpacked into an empty folder of a fresh Wine prefix, started from there and
# worked to a verdict from outside by vantrel-driver; the zipped catalogue
# tool packs the zipped CSV. The check must leave the program's folder and the
# prefix's user folders as they were. The sibling build's zip, where it has
# been built, must hold the same files.
# Usage: release_test.sh BUILD_DIR   (build/win32 or build/win64)
# Where the machine runs no 32-bit programs, the i686 build's zip is still
# packed and checked whole, and the check from the unpacked folder runs the
# x86_64 twin's program and catalogue tool in place of the zipped ones, on the
# zip's own catalogue and CSV; the test says which ran.
set -u
build=$(cd "${1:?usage: release_test.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work="$build/release-test"
source "$root/outside/outside.sh"

format_of_exe() { x86_64-w64-mingw32-objdump -f "$1" | sed -n 's/.*file format //p'; }
format=$(format_of_exe "$build/bin/VantrelCheck.exe")
case "$format" in
  pei-i386) bits=32 sibling="$root/build/win64" sibling_format=pei-x86-64 ;;
  pei-x86-64) bits=64 sibling="$root/build/win32" sibling_format=pei-i386 ;;
  *) echo "FAIL: $build/bin/VantrelCheck.exe is no Windows program ($format)"; exit 1 ;;
esac
echo "the $bits-bit build's zip"

rm -rf "$work"
mkdir -p "$work"
version=$(cat "$root/VERSION")
"$root/tools/pack-release.sh" "$build/bin" "$work/this.zip" || { echo "FAIL: packing this build"; exit 1; }

# --- the zip ---
(cd "$work" && sha256sum -c --quiet this.zip.sha256) && pass "the sha256 file matches" ||
  fail "the .sha256 file does not match its zip"
names() { unzip -Z1 "$1" | LC_ALL=C sort; }
expected=$(printf "VantrelCheck-$version/%s\n" VantrelCheck.exe cattool.exe database.dat games.csv user-guide.txt |
  LC_ALL=C sort)
[ "$(names "$work/this.zip")" = "$expected" ] && pass "the zip holds: $(echo $expected)" ||
  fail "the zip holds: $(names "$work/this.zip" | tr '\n' ' ')"
format_of() { unzip -p "$1" "VantrelCheck-$version/$2" >"$work/probe.exe" && format_of_exe "$work/probe.exe"; }
for exe in VantrelCheck.exe cattool.exe; do
  [ "$(format_of "$work/this.zip" $exe)" = "$format" ] || fail "the zip's $exe is not a $bits-bit program"
done
# The other build packs the same catalogue and texts.
if [ -f "$sibling/bin/VantrelCheck.exe" ]; then
  if "$root/tools/pack-release.sh" "$sibling/bin" "$work/sibling.zip"; then
    [ "$(names "$work/sibling.zip")" = "$(names "$work/this.zip")" ] &&
      pass "the $(basename "$sibling") zip holds the same names" ||
      fail "the $(basename "$sibling") zip holds: $(names "$work/sibling.zip" | tr '\n' ' ')"
    for f in database.dat games.csv user-guide.txt; do
      cmp -s <(unzip -p "$work/this.zip" "VantrelCheck-$version/$f") <(unzip -p "$work/sibling.zip" "VantrelCheck-$version/$f") ||
        fail "$f differs between the zips"
    done
    for exe in VantrelCheck.exe cattool.exe; do
      [ "$(format_of "$work/sibling.zip" $exe)" = "$sibling_format" ] ||
        fail "the $(basename "$sibling") zip's $exe is not of its build"
    done
  else
    fail "packing $(basename "$sibling")"
  fi
else
  echo "not compared with $(basename "$sibling"): it has not been built"
fi
# The texts are for Notepad: a byte order mark, valid UTF-8, CRLF on every line.
for f in user-guide.txt games.csv; do
  unzip -p "$work/this.zip" "VantrelCheck-$version/$f" >"$work/text"
  [ "$(head -c 3 "$work/text" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "$f has no byte order mark"
  iconv -f UTF-8 -t UTF-8 "$work/text" >/dev/null 2>&1 || fail "$f is not UTF-8"
  [ "$(grep -c $'\r$' "$work/text")" = "$(wc -l <"$work/text")" ] || fail "$f has lines without CRLF"
done
[ $failures = 0 ] && pass "the zipped programs, catalogue and texts"

# --- a fresh prefix, the zip unpacked into an empty folder ---
export WINEPREFIX="$work/prefix"
"$root/tools/wine-prefix" || { echo "FAIL: no fresh Wine prefix"; exit 1; }
folder="$WINEPREFIX/drive_c/Games"
mkdir "$folder"
unzip -q "$work/this.zip" -d "$folder"
program_dir="$folder/VantrelCheck-$version"
if [ $bits = 32 ] && ! why=$("$root/tools/runs-32bit"); then
  [ -f "$sibling/bin/VantrelCheck.exe" ] ||
    { echo "FAIL: $why, and the x86_64 twin to check with is not built"; exit 1; }
  for exe in VantrelCheck.exe cattool.exe; do
    cp "$sibling/bin/$exe" "$program_dir/$exe"
  done
  build=$sibling
  echo "$why: the check runs the x86_64 twin's VantrelCheck.exe and cattool.exe on the zip's catalogue and CSV"
else
  echo "the check runs the zip's own $bits-bit VantrelCheck.exe and cattool.exe"
fi

# What the check may not change: every file's name, size and modification
# time in the program's folder and under the prefix's user folders. Wine's
# registry files in the prefix root and drive_c/windows are Wine's own state
# (wineserver rewrites the registry files as it sees fit) and not looked at.
snapshot() {
  (cd "$program_dir" && find . -printf 'program %p %s %T@\n')
  (cd "$WINEPREFIX/drive_c/users" && find . -printf 'users %p %s %T@\n')
}
/usr/lib/wine/wineserver -w
snapshot | LC_ALL=C sort >"$work/before"

(cd "$program_dir" && exec "$root/tools/wine-run" ./VantrelCheck.exe) 2>/dev/null &
program=$!
trap 'end_tree $program' EXIT
wait_main
report=$(driver check 英雄)
echo "$report" | sed 's/^/  /'
verdict=$(sed -n 's/^verdict: //p' <<<"$report")
case "$verdict" in
  恭喜您，您的配置可以流畅运行英雄联盟* | 对不起，您的配置可能无法流畅运行英雄联盟* | 对不起，您的配置无法运行英雄联盟*)
    pass "a check from the unpacked folder reached a verdict" ;;
  *) fail "no verdict for 英雄联盟: '$verdict'" ;;
esac
# Each sentence is followed by the game's figures and this computer's.
[ "$(grep -cE "^(cpu|memory|video|disk): $result_line\$" <<<"$report")" = 4 ] ||
  fail "not four result lines"
close_program
/usr/lib/wine/wineserver -w
snapshot | LC_ALL=C sort >"$work/after"
if diff "$work/before" "$work/after" >"$work/changes"; then
  pass "the check wrote nothing: $(wc -l <"$work/before") entries unchanged"
else
  fail "the check changed files:"
  sed 's/^/  /' "$work/changes"
fi

# Adding games as the guide says: the zipped catalogue tool packs the zipped
# CSV, byte order mark and CRLF included, back into the same catalogue.
(cd "$program_dir" && "$root/tools/wine-run" ./cattool.exe pack games.csv rebuilt.dat 2>&1) &&
  cmp -s "$program_dir/rebuilt.dat" "$program_dir/database.dat" &&
  pass "cattool.exe packs games.csv into the same database.dat" ||
  fail "cattool.exe does not pack games.csv into database.dat"

if [ $failures = 0 ]; then
  rm -rf "$work/prefix"
  echo PASS
else
  echo "$failures failures; the prefix is kept at $WINEPREFIX"
  exit 1
fi
