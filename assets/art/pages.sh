# The three page backgrounds of the main window, 620x455 at 96 DPI. Every
# label that the program writes on a page gets a field drawn exactly under it;
# the window has no title bar, so the title band is part of the picture. Every
# number is a 96-DPI one passed through px, box, ring, offset or dims, so the
# fields stay under the labels the program lays out at the same scale.
# Sourced.

# Step buttons sit at y 401 in the footer; the labels there are white.
readonly page_steps=(选择游戏 检测配置 查看结果)

# page_base STEP TITLE HINT OUT: body, title band, footer and the heading of
# the page, as PNG for the page's own fields to be drawn on.
page_base() {
  local step=$1 title=$2 hint=$3 out=$4 tmp
  tmp=$(mktemp -d)
  convert "$art_tmp/logo.png" -filter Lanczos -resize "$(dims 30 30)" PNG32:"$tmp/logo30.png"

  # Body: a deep navy gradient lit from the upper left.
  convert -size "$(dims 620 455)" gradient:"$ink_body-$ink_deep" \
    \( -size "$(dims 900 700)" radial-gradient:'#1d4f8c-#0d1a2e00' -alpha set -channel A -evaluate multiply 0.55 +channel \) \
    -geometry "$(offset -420 -300)" -compose Screen -composite -compose Over \
    "$tmp/body.png"

  # Title band with the mark, the name and a thin lit edge; the version tab
  # under the version label is light, since that label writes black.
  convert "$tmp/body.png" \
    \( -size "$(dims 620 44)" gradient:'#15427a-#0b2648' \) -geometry +0+0 -composite \
    -fill '#ffffff14' -draw "rectangle $(box 0 0 620 20)" \
    -fill "$accent" -draw "rectangle $(box 0 44 620 44)" -fill '#2aa8ff40' -draw "rectangle $(box 0 45 620 46)" \
    "$tmp/logo30.png" -geometry "$(offset 10 7)" -composite \
    -font "$font_bold" -pointsize "$(pt 17)" -gravity NorthWest -fill '#00000060' -annotate "$(offset 49 5)" 'Vantrel 游戏硬件配置检测器' \
    -fill white -annotate "$(offset 48 4)" 'Vantrel 游戏硬件配置检测器' \
    -font "$font_regular" -pointsize "$(pt 10)" -fill '#8fc3f5' -annotate "$(offset 49 27)" 'GAME HARDWARE CHECKER  ·  看看你的电脑能不能玩' \
    \( -size "$(dims 38 22)" gradient:'#f4faff-#b4dcff' -alpha set \
       \( -size "$(dims 38 22)" xc:none -fill white -draw "roundrectangle $(box 0 -6 37 18) $(px 4),$(px 4)" \) \
       -compose DstIn -composite \) -compose Over -geometry "$(offset 506 0)" -composite \
    "$tmp/framed.png"

  # Content card and the page heading: a numbered badge, the title and the
  # three steps with this one lit.
  local crumbs=() x=404 i
  for i in 0 1 2; do
    local colour=$text_muted font=$font_regular
    if [ $((i + 1)) = "$step" ]; then colour=$accent; font=$font_bold; fi
    crumbs+=(-font "$font" -fill "$colour" -annotate "$(offset $x 57)" "$((i + 1)) ${page_steps[$i]}")
    [ $i -lt 2 ] && crumbs+=(-fill "$ink_line" -annotate "$(offset $((x + 57)) 56)" '›')
    x=$((x + 66))
  done
  convert "$tmp/framed.png" \
    -fill '#0f203acc' -stroke "$ink_line_soft" -strokewidth "$(px 1)" \
    -draw "roundrectangle $(ring 18 52 601 384) $(px 10),$(px 10)" -stroke none \
    -fill '#ffffff0a' -draw "roundrectangle $(box 19 53 600 70) $(px 9),$(px 9)" \
    -fill "$accent" -draw "circle $(px 39),$(px 63) $(px 39),$(px 54)" \
    -font "$font_bold" -pointsize "$(pt 12)" -gravity NorthWest -fill white -annotate "$(offset 35 55)" "$step" \
    -pointsize "$(pt 14)" -fill "$text_light" -annotate "$(offset 54 53)" "$title" \
    -font "$font_regular" -pointsize "$(pt 11)" -fill "$text_muted" -annotate "$(offset $((60 + ${#title} * 14)) 56)" "$hint" \
    -pointsize "$(pt 11)" "${crumbs[@]}" \
    -fill '#1c3b66' -draw "rectangle $(box 0 386 620 455)" \
    \( -size "$(dims 620 68)" gradient:'#0c2142-#050b16' \) -geometry "$(offset 0 387)" -composite \
    -fill "$accent" -draw "rectangle $(box 0 387 620 387)" -fill '#2aa8ff30' -draw "rectangle $(box 0 388 620 389)" \
    -fill none -stroke "$accent" -strokewidth "$(px 2)" \
    -draw "stroke-linecap round stroke-linejoin round $(chevron 217) $(chevron 396)" \
    PNG32:"$out"
  rm -rf "$tmp"
}

# chevron X: the footer's arrow between two step buttons, pointing right from
# x X, as a drawing.
chevron() {
  echo "polyline $(px "$1"),$(px 411) $(px $(($1 + 5))),$(px 416) $(px "$1"),$(px 421)"
}

# field X0 Y0 X1 Y1 FILL: a rounded field with a soft border whose outer edge
# covers X0..X1, Y0..Y1, as a drawing.
field() {
  echo "fill $5 stroke $ink_line stroke-width $(px 1) roundrectangle $(ring "$1" "$2" "$3" "$4") $(px 5),$(px 5)"
}

save_page() { convert "$1" -sampling-factor "$(jpeg_sampling)" -quality 92 "$2"; }

draw_page1() {
  page_base 1 选择要检测的游戏 '搜索或在列表中点选游戏' "$art_tmp/p1.png"
  # Search field behind the edit box (154,86 300x17), headings above the list
  # (134,145 348x194; columns of 150 and 100), and the drive question above
  # the drive box (369,144), in the list's empty right part. The glow and the
  # frame are grown from the field and the heading by a line, so they stay
  # outside the field's border and the list at every scale.
  convert "$art_tmp/p1.png" \
    -font "$font_regular" -pointsize "$(pt 13)" -gravity NorthWest -fill "$text_light" -annotate "$(offset 70 85)" '搜索游戏' \
    -draw "$(field 146 80 458 107 white)" -fill none -stroke '#2aa8ff90' -strokewidth "$(px 1)" \
    -draw "roundrectangle $(ring 146 80 458 107 1) $(px 6),$(px 6)" -stroke none \
    -fill '#1a3560' -draw "rectangle $(box 134 120 482 144)" -fill '#ffffff10' -draw "rectangle $(box 134 120 482 126)" \
    -fill "$ink_line" -draw "rectangle $(box 284 124 284 140) rectangle $(box 364 124 364 140)" \
    -fill none -stroke "$ink_line" -draw "rectangle $(ring 134 120 482 339 1)" -stroke none \
    -font "$font_bold" -pointsize "$(pt 12)" -fill "$text_light" -annotate "$(offset 142 124)" '游戏名称' \
    -annotate "$(offset 292 124)" '游戏类型' \
    -fill "$accent" -annotate "$(offset 372 124)" '游戏装在哪个盘？' \
    -font "$font_regular" -pointsize "$(pt 11)" -fill "$text_muted" \
    -annotate "$(offset 134 352)" '提示：输入名称的一部分后点击放大镜；双击列表中的游戏可直接检测配置' \
    "$art_tmp/p1.png"
  save_page "$art_tmp/p1.png" step1.jpg
}

draw_page2() {
  page_base 2 检测电脑硬件配置 '稍候片刻，检测结果显示在下方' "$art_tmp/p2.png"
  # Six rows; the information labels are at x 187, 312x16, and write black.
  local rows=(cpu:CPU:100 memory:内存:144 video:显卡:186 disk:磁盘空间:230 sound:声卡:271 system:操作系统:313)
  local args=() r kind name y
  for r in "${rows[@]}"; do
    IFS=: read -r kind name y <<<"$r"
    pictogram "$kind" '#7cc8ff' "$(px 18)" "$art_tmp/icon-$kind.png"
    args+=(-fill '#17305a' -stroke "$ink_line" -strokewidth "$(px 1)"
      -draw "roundrectangle $(ring 56 $((y - 8)) 564 $((y + 24))) $(px 6),$(px 6)" -stroke none)
    args+=(-draw "$(field 178 $((y - 6)) 560 $((y + 22)) "$field_light")")
    args+=("$art_tmp/icon-$kind.png" -geometry "$(offset 68 $((y - 1)))" -composite)
    args+=(-font "$font_regular" -pointsize "$(pt 13)" -gravity NorthWest -fill "$text_light" -annotate "$(offset 94 $((y - 2)))" "$name")
  done
  convert "$art_tmp/p2.png" "${args[@]}" \
    -font "$font_regular" -pointsize "$(pt 11)" -fill "$text_muted" \
    -annotate "$(offset 56 352)" '检测完成后，点击“第三步”查看这台电脑能否运行您选择的游戏' \
    "$art_tmp/p2.png"
  save_page "$art_tmp/p2.png" step2.jpg
}

draw_page3() {
  page_base 3 检测报告 '对照游戏的配置要求逐项检查' "$art_tmp/p3.png"
  # Result labels at x 314, 238x16, write pure red or green; the verdict
  # label (73,288 477x55) writes red, orange or green: all on black fields.
  # The verdict icon's box is 120,96 128x128, centred on its backdrop.
  local rows=(CPU:101 内存:141 显卡:182 磁盘:222) args=() r name y
  for r in "${rows[@]}"; do
    IFS=: read -r name y <<<"$r"
    args+=(-font "$font_regular" -pointsize "$(pt 13)" -gravity NorthWest -fill "$text_light" -annotate "$(offset 268 $((y - 2)))" "$name")
    args+=(-draw "$(field 304 $((y - 8)) 556 $((y + 24)) "$field_dark")")
  done
  convert "$art_tmp/p3.png" \
    \( -size "$(dims 144 144)" radial-gradient:'#1d3f70-#060c18' -alpha set \
       \( -size "$(dims 144 144)" xc:none -fill white -draw "roundrectangle $(box 0 0 143 143) $(px 12),$(px 12)" \) \
       -compose DstIn -composite \) -compose Over -geometry "$(offset 112 88)" -composite \
    -fill none -stroke "$ink_line" -strokewidth "$(px 1)" -draw "roundrectangle $(ring 112 88 255 231) $(px 12),$(px 12)" -stroke none \
    "${args[@]}" \
    -fill "$accent" -draw "rectangle $(box 62 258 64 272)" \
    -font "$font_bold" -pointsize "$(pt 13)" -gravity NorthWest -fill "$text_light" -annotate "$(offset 72 256)" '检测结论' \
    -draw "$(field 62 278 560 354 "$field_dark")" \
    -font "$font_regular" -pointsize "$(pt 11)" -fill "$text_muted" \
    -annotate "$(offset 62 362)" '结论依据游戏的配置要求得出，仅供参考' \
    "$art_tmp/p3.png"
  save_page "$art_tmp/p3.png" step3.jpg
}
