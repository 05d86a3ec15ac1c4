# The scanning window's 32x32 picture and the application icon. Sourced.

# The scanning window's canvas is RGB(238,243,247); its label begins 23
# pixels into this picture, so the pictogram keeps to the left 22 columns.
draw_scan_picture() {
  convert -size 128x128 xc:'#eef3f7' \
    -fill '#dce9f7' -stroke '#1f6fd6' -strokewidth 6 -draw "roundrectangle 14,22 74,82 8,8" \
    -stroke none -fill '#1f6fd6' -draw "rectangle 31,39 57,65" \
    -stroke '#1f6fd6' -strokewidth 5 \
    -draw "line 30,8 30,18 line 44,8 44,18 line 58,8 58,18 line 30,86 30,96 line 44,86 44,96" \
    -draw "line 2,38 10,38 line 2,52 10,52 line 2,66 10,66" \
    -fill '#eef3f7c0' -stroke '#f08a00' -strokewidth 8 -draw "circle 62,82 62,62" \
    -strokewidth 10 -draw "stroke-linecap round line 76,98 84,110" \
    -filter Lanczos -resize 32x32 -sampling-factor 1x1 -quality 95 scan.jpg
}

draw_app_icon() {
  local s files=()
  for s in 256 48 32 16; do
    convert "$art_tmp/logo.png" -filter Lanczos -resize "${s}x$s" PNG32:"$art_tmp/icon$s.png"
    files+=("$art_tmp/icon$s.png")
  done
  convert "${files[@]}" app.ico
}
