#!/usr/bin/env bash
# Draws every picture in assets/ with ImageMagick from Debian's fonts: the
# three page backgrounds, the four faces of each of the six buttons, the
# splash and its loading bar, the three verdict icons, the scanning window's
# background and picture and the application icon. Then checks
# that each label text the program writes stays readable on the picture
# under it. Run by hand after changing a picture or the layout; the build
# only embeds the files. assets/art/mockup.sh shows the pages with controls.
#
# Each picture is drawn, not resized, for every display scale the program
# lays itself out at: 96 DPI into assets/ (step1.jpg 620x455, buttons
# 160x30, ...), 125%, 150% and 200% into assets/125/, assets/150/ and
# assets/200/ under the same names, each side MulDiv(side, percent, 100)
# (step1.jpg 775x569, 930x683, 1240x910). The application icon, one file
# with an image for each scale, is drawn with the 96-DPI set.
#
# Usage: make-art.sh [--scale 100|125|150|200]   (default: all four)
# Needs: imagemagick, fonts-noto-cjk, fonts-wqy-microhei.
set -eu
scales=(100 125 150 200)
if [ "${1:-}" = --scale ]; then
  case "${2:-}" in
    100 | 125 | 150 | 200) scales=("$2") ;;
    *) echo "make-art: --scale takes 100, 125, 150 or 200" >&2; exit 2 ;;
  esac
elif [ $# -gt 0 ]; then
  echo "usage: make-art.sh [--scale 100|125|150|200]" >&2
  exit 2
fi
art=$(cd "$(dirname "${BASH_SOURCE[0]}")/art" && pwd)
for part in common logo pictograms buttons pages splash verdict-icons small contrast; do
  source "$art/$part.sh"
done
require_fonts
assets=$(cd "$art/.." && pwd)
art_tmp=$(mktemp -d)
trap 'rm -rf "$art_tmp"' EXIT

draw_logo "$art_tmp/logo.png"
for art_pct in "${scales[@]}"; do
  if [ "$art_pct" = 100 ]; then
    cd "$assets"
  else
    # A scaled folder holds the drawn set and nothing else.
    mkdir -p "$assets/$art_pct"
    cd "$assets/$art_pct"
    rm -f -- *
  fi
  draw_buttons
  draw_page1
  draw_page2
  draw_page3
  draw_splash
  draw_verdict_icons
  draw_scan_picture
  [ "$art_pct" != 100 ] || draw_app_icon
  # No time stamps or comments in the PNG files, so that a rerun with the
  # same tools gives the same bytes. The scaled sets are packed tighter, with
  # no colour kept under fully transparent pixels, for the program's size;
  # the 96-DPI set stays as it has been.
  packing=()
  [ "$art_pct" = 100 ] || packing=(-background black -alpha background -define png:compression-level=9)
  for f in button-*.png splash.png splash-bar.png cannot-run.png may-not-run.png runs-smoothly.png; do
    convert "$f" ${packing[@]+"${packing[@]}"} -strip -define png:exclude-chunks=date,time PNG32:"$f"
  done

  identify -format "$art_pct%% %f %wx%h %[channels] %b\n" step1.jpg step2.jpg step3.jpg scan-back.jpg scan.jpg \
    splash.png splash-bar.png cannot-run.png may-not-run.png runs-smoothly.png button-*.png
  check_contrast
done
