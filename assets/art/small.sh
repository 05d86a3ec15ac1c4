# The scanning window's background and 32x32 picture, and the application
# icon. Sourced.

# The scanning window in the product's look: a dark panel with a light rim
# and a soft glow behind the pictogram, 295x70 at 96 DPI (scan-back.jpg). The
# picture box shows scan.jpg over it at 16,16, 32x32, each scaled by px as the
# program lays the box out, so that picture is cut from the same composition
# and meets the background without a seam. The label begins at x 60, clear of
# the pictogram.
draw_scan_picture() {
  local tmp
  tmp=$(mktemp -d)
  convert -size "$(dims 295 70)" gradient:"$ink_panel-$ink_deep" \
    \( -size "$(dims 120 120)" radial-gradient:'#2aa8ff40-#2aa8ff00' \) -geometry "$(offset -28 -25)" -compose Over -composite \
    -fill none -stroke "$ink_line" -strokewidth "$(px 1)" -draw "rectangle $(ring 0 0 294 69)" \
    -stroke '#ffffff14' -draw "rectangle $(ring 0 0 294 69 -1)" \
    -stroke none -fill "$accent" -draw "rectangle $(box 1 1 293 2)" \
    PNG32:"$tmp/back.png"
  supersample 32 32 "$tmp/icon.png" \
    -fill '#16345e' -stroke "$accent" -strokewidth "$(px 6)" -draw "roundrectangle $(px 14),$(px 22) $(px 74),$(px 82) $(px 8),$(px 8)" \
    -stroke none -fill "$accent" -draw "rectangle $(px 31),$(px 39) $(px 57),$(px 65)" \
    -stroke "$accent" -strokewidth "$(px 5)" \
    -draw "$(pins 30,8,30,18 44,8,44,18 58,8,58,18 30,86,30,96 44,86,44,96)" \
    -draw "$(pins 2,38,10,38 2,52,10,52 2,66,10,66)" \
    -fill '#0d1a2ec0' -stroke '#ffa63a' -strokewidth "$(px 8)" -draw "circle $(px 62),$(px 82) $(px 62),$(px 62)" \
    -strokewidth "$(px 10)" -draw "stroke-linecap round line $(px 76),$(px 98) $(px 84),$(px 110)"
  local x y size
  x=$(px 16) y=$(px 16) size=$(dims 32 32)
  convert "$tmp/back.png" "$tmp/icon.png" -geometry "+$x+$y" -compose Over -composite "$tmp/window.png"
  convert "$tmp/window.png" -alpha off -sampling-factor "$(jpeg_sampling)" -quality 92 scan-back.jpg
  convert "$tmp/window.png" -crop "$size+$x+$y" +repage -alpha off -sampling-factor "$(jpeg_sampling)" -quality 95 scan.jpg
  rm -rf "$tmp"
}

# pins X0,Y0,X1,Y1...: the chip's pins, lines on the pictogram's canvas, as a
# drawing.
pins() {
  local p x0 y0 x1 y1 out=
  for p in "$@"; do
    IFS=, read -r x0 y0 x1 y1 <<<"$p"
    out+="${out:+ }line $(px "$x0"),$(px "$y0") $(px "$x1"),$(px "$y1")"
  done
  echo "$out"
}

# One icon file for every scale: Windows picks the image of the size it needs,
# 16 and 32 at 96 DPI, 20 and 40 at 125%, 24 and 48 at 150%, 32 and 64 at 200%,
# and 256 for large views.
draw_app_icon() {
  local s files=()
  for s in 256 64 48 40 32 24 20 16; do
    convert "$art_tmp/logo.png" -filter Lanczos -resize "${s}x$s" PNG32:"$art_tmp/icon$s.png"
    files+=("$art_tmp/icon$s.png")
  done
  convert "${files[@]}" app.ico
}
