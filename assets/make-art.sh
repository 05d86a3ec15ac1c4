#!/usr/bin/env bash
# Draws every picture in assets/ with ImageMagick from Debian's fonts: the
# three page backgrounds, the four faces of each of the six buttons, the
# splash and its loading bar, the three verdict icons, the scanning window's
# background and picture and the application icon. Then checks
# that each label text the program writes stays readable on the picture
# under it. Run by hand after changing a picture or the layout; the build
# only embeds the files. assets/art/mockup.sh shows the pages with controls.
#
# Needs: imagemagick, fonts-noto-cjk, fonts-wqy-microhei.
set -eu
art=$(cd "$(dirname "${BASH_SOURCE[0]}")/art" && pwd)
for part in common logo pictograms buttons pages splash verdict-icons small contrast; do
  source "$art/$part.sh"
done
require_fonts
cd "$art/../../assets"
art_tmp=$(mktemp -d)
trap 'rm -rf "$art_tmp"' EXIT

draw_logo "$art_tmp/logo.png"
draw_buttons
draw_page1
draw_page2
draw_page3
draw_splash
draw_verdict_icons
draw_scan_picture
draw_app_icon
# No time stamps or comments in the PNG files, so that a rerun with the
# same tools gives the same bytes.
for f in button-*.png splash.png splash-bar.png cannot-run.png may-not-run.png runs-smoothly.png; do
  convert "$f" -strip -define png:exclude-chunks=date,time PNG32:"$f"
done

identify -format '%f %wx%h %[channels] %b\n' step1.jpg step2.jpg step3.jpg scan-back.jpg scan.jpg splash.png \
  splash-bar.png \
  cannot-run.png may-not-run.png runs-smoothly.png button-*.png
check_contrast
