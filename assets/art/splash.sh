# The splash, 500x517 at 96 DPI: a medallion with the mark over a card with
# the title and a loading notice, on a translucent blue halo with feathered
# edges. It is shown as a per-pixel-alpha window, so its alpha is drawn for
# real. Its loading bar is an empty track: the program fills it over the
# splash's three seconds with splash-bar.png, which fits the track's inside.
# The program places the bar at px 97, px 427, px 306 wide and px 8 high at
# every scale (common.sh), so the track is drawn around that box. Sourced.

draw_splash() {
  local tmp shape
  tmp=$(mktemp -d)
  shape="circle $(px 250),$(px 146) $(px 250),$(px 24) roundrectangle $(box 36 150 464 482) $(px 46),$(px 46)"
  local size
  size=$(dims 500 517)
  # The bar's box, as the program lays it out, and the track's border around
  # it, a line out, with the border's width.
  local bar_x bar_y bar_w bar_h edge
  bar_x=$(px 97) bar_y=$(px 427) bar_w=$(px 306) bar_h=$(px 8) edge=$(px 1)
  local track="$((bar_x - edge)),$((bar_y - edge)) $((bar_x + bar_w + edge)),$((bar_y + bar_h + edge))"

  # Alpha: an opaque body with a soft rim, and a half-transparent halo that
  # fades out around it. The rim's blur is half of a scaled 5.
  local rim_blur
  rim_blur=$(px 5)
  rim_blur=$((rim_blur / 2)).$((rim_blur % 2 * 5))
  convert -size "$size" xc:black -fill white -draw "$shape" -blur "0x$rim_blur" "$tmp/core.png"
  convert -size "$size" xc:black -fill white -draw "$shape" \
    -morphology Dilate "Disk:$(px 18)" -blur "0x$(px 9)" -evaluate multiply 0.5 "$tmp/halo.png"
  # The halo fades to nothing before the picture's edges, and the outermost
  # pixels are made fully transparent whatever the blur left there: a layered
  # window shows any alpha at its edge as a straight cut.
  convert -size "$size" xc:black -fill white -draw "rectangle $(box 18 18 481 498)" -blur "0x$(px 6)" \
    -fill black \
    -draw "rectangle $(box 0 0 499 1) rectangle $(box 0 515 499 516) rectangle $(box 0 0 1 516) rectangle $(box 498 0 499 516)" \
    "$tmp/edges.png"
  convert "$tmp/halo.png" "$tmp/edges.png" -compose Multiply -composite "$tmp/halo.png"
  convert "$tmp/core.png" "$tmp/halo.png" -compose Lighten -composite \
    "$tmp/edges.png" -compose Multiply -composite "$tmp/alpha.png"

  # Colours: the halo's blue everywhere, the body over it.
  convert "$art_tmp/logo.png" -filter Lanczos -resize "$(dims 168 168)" PNG32:"$tmp/logo.png"
  convert -size "$size" radial-gradient:'#5cc2ff-#1d6fe0' \
    \( -size "$size" gradient:'#17396a-#060d1a' -alpha set \
       \( -size "$size" xc:none -fill white -draw "$shape" \) -compose DstIn -composite \) \
    -compose Over -composite \
    \( -size "$(dims 244 244)" radial-gradient:'#2f7fd0-#0b1f3d' -alpha set \
       \( -size "$(dims 244 244)" xc:none -fill white -draw "circle $(px 122),$(px 122) $(px 122),$(px 6)" \) \
       -compose DstIn -composite \) \
    -compose Over -geometry "$(offset 128 24)" -composite \
    -fill none -stroke '#5cc2ff80' -strokewidth "$(px 2)" -draw "circle $(px 250),$(px 146) $(px 250),$(px 30)" -stroke none \
    \( -size "$(dims 240 240)" radial-gradient:'#7fd4ff90-#7fd4ff00' \) -geometry "$(offset 130 26)" -composite \
    "$tmp/logo.png" -geometry "$(offset 166 62)" -composite \
    -font "$font_bold" -pointsize "$(pt 26)" -gravity North -fill '#00000070' -annotate "$(offset 1 283)" 'Vantrel游戏硬件配置检测器' \
    -fill white -annotate "$(offset 0 282)" 'Vantrel游戏硬件配置检测器' \
    -fill "$accent" -draw "roundrectangle $(px 224),$(px 324) $(px 276),$(px 344) $(px 10),$(px 10)" \
    -font "$font_bold" -pointsize "$(pt 13)" -fill white -annotate "$(offset 0 325)" 'V1.0' \
    -font "$font_regular" -pointsize "$(pt 14)" -fill "$text_muted" -annotate "$(offset 0 356)" '看看你的电脑能不能流畅运行心仪的游戏' \
    -fill "$text_light" -annotate "$(offset 0 398)" '正在加载游戏数据库…' \
    -fill '#06101f' -stroke "$ink_line" -draw "roundrectangle $track $(px 5),$(px 5)" -stroke none \
    -gravity North -font "$font_regular" -pointsize "$(pt 11)" -fill '#5f7da3' -annotate "$(offset 0 452)" '© Vantrel 工作室' \
    "$tmp/colour.png"
  convert "$tmp/colour.png" "$tmp/alpha.png" -alpha off -compose CopyOpacity -composite PNG32:splash.png
  # The bar's fill, the size of the track's inside: the gradient runs along
  # the whole bar, so a part of it shows the start of the colours.
  convert \( -size "${bar_h}x$bar_w" gradient:'#2a8cff-#7fdcff' -rotate -90 \) \
    -fill '#ffffff50' -draw "rectangle 0,0 $((bar_w - 1)),$(($(px 3) - 1))" \
    \( -size "${bar_w}x$bar_h" xc:none -fill white -draw "roundrectangle 0,0 $((bar_w - 1)),$((bar_h - 1)) $(px 4),$(px 4)" \) \
    -compose DstIn -composite PNG32:splash-bar.png
  rm -rf "$tmp"
}
