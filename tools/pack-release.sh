#!/usr/bin/env bash
# Packs one Windows build into the release zip, with a sha256sum file beside
# it: the program, the catalogue, the catalogue tool, the catalogue's CSV and
# the user guide, in one folder VantrelCheck-VERSION/ (VERSION is the file at the top). tools/release.sh packs the
# shipped 32-bit build; the release test packs each build the same way.
# Usage: tools/pack-release.sh BUILD_BIN_DIR OUT.zip
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin=${1:?usage: tools/pack-release.sh BUILD_BIN_DIR OUT.zip}
out=${2:?usage: tools/pack-release.sh BUILD_BIN_DIR OUT.zip}
folder=VantrelCheck-$(cat "$root/VERSION")
for f in VantrelCheck.exe cattool.exe database.dat; do
  [ -f "$bin/$f" ] || { echo "no $bin/$f: build it first" >&2; exit 1; }
done

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/$folder"
dest="$stage/$folder"

# The same sources give the same zip: the programs' link time and every
# file's date are those of the last commit, the names in a fixed order, no
# Unix extras. A source archive made by `git archive` has the commit's time
# in tools/release-date (see .gitattributes); SOURCE_DATE_EPOCH, when set,
# wins over both.
recorded=$(cat "$root/tools/release-date" 2>/dev/null || true)
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  epoch=$SOURCE_DATE_EPOCH
elif epoch=$(git -C "$root" log -1 --format=%ct 2>/dev/null) && [ -n "$epoch" ]; then
  :
elif [[ "$recorded" =~ ^[0-9]+$ ]]; then
  epoch=$recorded
else
  echo "no date for the release: not a git checkout nor a git archive; set SOURCE_DATE_EPOCH" >&2
  exit 1
fi
export SOURCE_DATE_EPOCH=$epoch

# The debug symbols are of no use to a player and are half the file.
strip_for() {
  case "$(x86_64-w64-mingw32-objdump -f "$1" | sed -n 's/.*file format //p')" in
    pei-i386) echo i686-w64-mingw32-strip ;;
    pei-x86-64) echo x86_64-w64-mingw32-strip ;;
    *) echo "not a Windows program: $1" >&2; return 1 ;;
  esac
}
for exe in VantrelCheck.exe cattool.exe; do
  cp "$bin/$exe" "$dest/$exe"
  "$(strip_for "$dest/$exe")" "$dest/$exe"
done
cp "$bin/database.dat" "$dest/database.dat"

# Texts for Notepad: UTF-8 with a byte order mark, which every Notepad reads
# as UTF-8 whatever the system's code page (without one, older versions take
# the file for GBK on a Chinese system and for Latin-1 elsewhere), and CRLF
# line ends, which Notepad before Windows 10 needs to break lines. The
# catalogue tool reads the CSV back in this form.
for_notepad() { printf '\xEF\xBB\xBF'; sed 's/\r$//; s/$/\r/' "$1"; }
for_notepad "$root/docs/user-guide.txt" >"$dest/user-guide.txt"
for_notepad "$root/catalogue/sample/games.csv" >"$dest/games.csv"

find "$dest" -exec touch -d "@$epoch" {} +
mkdir -p "$(dirname "$out")"
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")
rm -f "$out" "$out.sha256"
(cd "$stage" && TZ=UTC zip -X -D -q "$out" $(cd "$stage" && find "$folder" -type f | LC_ALL=C sort))
(cd "$(dirname "$out")" && sha256sum "$(basename "$out")" >"$(basename "$out").sha256")
