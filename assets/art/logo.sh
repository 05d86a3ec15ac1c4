# The product's mark: a white game pad on a blue tile with a green tick badge.
# Used as the application icon, in the title band and on the splash. Sourced.

# draw_logo OUT: the mark at 1024x1024, RGBA, for scaling down.
draw_logo() {
  local out=$1 tmp
  tmp=$(mktemp -d)
  local pad="roundrectangle 180,380 844,660 150,150 ellipse 300,640 120,150 0,360 ellipse 724,640 120,150 0,360"
  # Tile: a diagonal-ish blue gradient with a soft gloss on its upper half.
  convert -size 1024x1024 gradient:'#4fd0ff-#0f3fbf' \
    -fill '#ffffff26' -draw "ellipse 512,170 620,330 0,360" \
    "$tmp/tile.png"
  # Shadow of the pad, blurred on its own layer.
  convert -size 1024x1024 xc:none -fill '#001a4a' -draw "$pad" -channel A -evaluate multiply 0.45 +channel \
    -blur 0x18 "$tmp/shadow.png"
  convert "$tmp/tile.png" "$tmp/shadow.png" -geometry +0+22 -composite \
    -fill white -draw "$pad" \
    -fill '#dfe9f7' -draw "roundrectangle 180,600 844,660 40,40" -fill white -draw "roundrectangle 200,560 824,630 40,40" \
    -fill '#1a5fd6' -draw "roundrectangle 305,445 365,595 12,12" -draw "roundrectangle 260,490 410,550 12,12" \
    -fill '#ff4d4d' -draw "circle 640,520 640,486" \
    -fill '#2ecc71' -draw "circle 710,460 710,426" \
    -fill '#ffb020' -draw "circle 780,520 780,486" \
    -fill '#2aa8ff' -draw "circle 710,580 710,546" \
    "$tmp/face.png"
  # Badge: a green disc with a white ring and tick at the lower right.
  convert "$tmp/face.png" \
    -fill '#00000040' -draw "circle 786,800 786,610" \
    -fill white -draw "circle 780,786 780,600" \
    -fill '#20b25a' -draw "circle 780,786 780,626" \
    -fill none -stroke white -strokewidth 46 \
    -draw "stroke-linecap round stroke-linejoin round polyline 700,792 760,852 870,730" \
    "$tmp/all.png"
  convert "$tmp/all.png" \
    \( -size 1024x1024 xc:black -fill white -draw "roundrectangle 24,24 1000,1000 230,230" \) \
    -alpha off -compose CopyOpacity -composite PNG32:"$out"
  rm -rf "$tmp"
}
