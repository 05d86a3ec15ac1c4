# The 500x517 splash: a medallion with the mark over a card with the title and
# a loading notice, on a translucent blue halo with feathered edges. It is
# shown as a per-pixel-alpha window, so its alpha is drawn for real. Its
# loading bar is an empty track: the program fills it over the splash's three
# seconds with splash-bar.png, which fits the track's inside. Sourced.

draw_splash() {
  local tmp shape
  tmp=$(mktemp -d)
  shape="circle 250,146 250,24 roundrectangle 36,150 464,482 46,46"

  # Alpha: an opaque body with a soft rim, and a half-transparent halo that
  # fades out around it.
  convert -size 500x517 xc:black -fill white -draw "$shape" -blur 0x2.5 "$tmp/core.png"
  convert -size 500x517 xc:black -fill white -draw "$shape" \
    -morphology Dilate Disk:18 -blur 0x9 -evaluate multiply 0.5 "$tmp/halo.png"
  # The halo fades to nothing before the picture's edges, and the outermost
  # pixels are made fully transparent whatever the blur left there: a layered
  # window shows any alpha at its edge as a straight cut.
  convert -size 500x517 xc:black -fill white -draw "rectangle 18,18 481,498" -blur 0x6 \
    -fill black -draw "rectangle 0,0 499,1 rectangle 0,515 499,516 rectangle 0,0 1,516 rectangle 498,0 499,516" \
    "$tmp/edges.png"
  convert "$tmp/halo.png" "$tmp/edges.png" -compose Multiply -composite "$tmp/halo.png"
  convert "$tmp/core.png" "$tmp/halo.png" -compose Lighten -composite \
    "$tmp/edges.png" -compose Multiply -composite "$tmp/alpha.png"

  # Colours: the halo's blue everywhere, the body over it.
  convert "$art_tmp/logo.png" -filter Lanczos -resize 168x168 PNG32:"$tmp/logo.png"
  convert -size 500x517 radial-gradient:'#5cc2ff-#1d6fe0' \
    \( -size 500x517 gradient:'#17396a-#060d1a' -alpha set \
       \( -size 500x517 xc:none -fill white -draw "$shape" \) -compose DstIn -composite \) \
    -compose Over -composite \
    \( -size 244x244 radial-gradient:'#2f7fd0-#0b1f3d' -alpha set \
       \( -size 244x244 xc:none -fill white -draw "circle 122,122 122,6" \) -compose DstIn -composite \) \
    -compose Over -geometry +128+24 -composite \
    -fill none -stroke '#5cc2ff80' -strokewidth 2 -draw "circle 250,146 250,30" -stroke none \
    \( -size 240x240 radial-gradient:'#7fd4ff90-#7fd4ff00' \) -geometry +130+26 -composite \
    "$tmp/logo.png" -geometry +166+62 -composite \
    -font "$font_bold" -pointsize 26 -gravity North -fill '#00000070' -annotate +1+283 'Vantrel游戏硬件配置检测器' \
    -fill white -annotate +0+282 'Vantrel游戏硬件配置检测器' \
    -fill "$accent" -draw "roundrectangle 224,324 276,344 10,10" \
    -font "$font_bold" -pointsize 13 -fill white -annotate +0+325 'V1.0' \
    -font "$font_regular" -pointsize 14 -fill "$text_muted" -annotate +0+356 '看看你的电脑能不能流畅运行心仪的游戏' \
    -fill "$text_light" -annotate +0+398 '正在加载游戏数据库…' \
    -fill '#06101f' -stroke "$ink_line" -draw "roundrectangle 96,426 404,436 5,5" -stroke none \
    -gravity North -font "$font_regular" -pointsize 11 -fill '#5f7da3' -annotate +0+452 '© Vantrel 工作室' \
    "$tmp/colour.png"
  convert "$tmp/colour.png" "$tmp/alpha.png" -alpha off -compose CopyOpacity -composite PNG32:splash.png
  # The bar's fill, 306x8 over the track's inside at 97,427: the gradient
  # runs along the whole bar, so a part of it shows the start of the colours.
  convert \( -size 8x306 gradient:'#2a8cff-#7fdcff' -rotate -90 \) \
    -fill '#ffffff50' -draw "rectangle 0,0 305,2" \
    \( -size 306x8 xc:none -fill white -draw "roundrectangle 0,0 305,7 4,4" \) \
    -compose DstIn -composite PNG32:splash-bar.png
  rm -rf "$tmp"
}
