# The scanning window's background and 32x32 picture, and the application
# icon. Sourced.

# The scanning window in the product's look: a dark panel with a light rim
# and a soft glow behind the pictogram, 295x70 (scan-back.jpg). The picture
# box shows scan.jpg over it at 16,16, so that picture is cut from the same
# composition and meets the background without a seam. The label begins at
# x 60, clear of the pictogram.
draw_scan_picture() {
  local tmp
  tmp=$(mktemp -d)
  convert -size 295x70 gradient:"$ink_panel-$ink_deep" \
    \( -size 120x120 radial-gradient:'#2aa8ff40-#2aa8ff00' \) -geometry -28-25 -compose Over -composite \
    -fill none -stroke "$ink_line" -draw "rectangle 0,0 294,69" \
    -stroke '#ffffff14' -draw "rectangle 1,1 293,68" \
    -stroke none -fill "$accent" -draw "rectangle 1,1 293,2" \
    PNG32:"$tmp/back.png"
  supersample 32 32 "$tmp/icon.png" \
    -fill '#16345e' -stroke "$accent" -strokewidth 6 -draw "roundrectangle 14,22 74,82 8,8" \
    -stroke none -fill "$accent" -draw "rectangle 31,39 57,65" \
    -stroke "$accent" -strokewidth 5 \
    -draw "line 30,8 30,18 line 44,8 44,18 line 58,8 58,18 line 30,86 30,96 line 44,86 44,96" \
    -draw "line 2,38 10,38 line 2,52 10,52 line 2,66 10,66" \
    -fill '#0d1a2ec0' -stroke '#ffa63a' -strokewidth 8 -draw "circle 62,82 62,62" \
    -strokewidth 10 -draw "stroke-linecap round line 76,98 84,110"
  convert "$tmp/back.png" "$tmp/icon.png" -geometry +16+16 -compose Over -composite "$tmp/window.png"
  convert "$tmp/window.png" -alpha off -sampling-factor 1x1 -quality 92 scan-back.jpg
  convert "$tmp/window.png" -crop 32x32+16+16 +repage -alpha off -sampling-factor 1x1 -quality 95 scan.jpg
  rm -rf "$tmp"
}

draw_app_icon() {
  local s files=()
  for s in 256 48 32 16; do
    convert "$art_tmp/logo.png" -filter Lanczos -resize "${s}x$s" PNG32:"$art_tmp/icon$s.png"
    files+=("$art_tmp/icon$s.png")
  done
  convert "${files[@]}" app.ico
}
