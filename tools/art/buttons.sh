# The six button faces, drawn with their captions: the skinned buttons show
# only these pictures, never their window texts. Sourced.

# step_button OUT DIGIT CAPTION HINT: a 160x30 glossy blue pill with a
# numbered badge, the caption and a short hint of what the step does.
step_button() {
  local out=$1 digit=$2 caption=$3 hint=$4 tmp
  tmp=$(mktemp -d)
  # Body at four times the size: border, gradient face, top highlight.
  convert -size 640x120 gradient:'#3fbaff-#1459d4' -alpha set PNG32:"$tmp/face.png"
  convert -size 640x120 xc:none \
    -fill '#0a3c96' -draw "roundrectangle 0,0 639,119 30,30" \
    \( "$tmp/face.png" \( -size 640x120 xc:none -fill white -draw "roundrectangle 4,4 635,115 26,26" \) \
       -compose DstIn -composite \) -compose Over -composite \
    -fill '#ffffff2a' -draw "roundrectangle 8,6 631,56 22,22" \
    -fill white -draw "circle 70,60 70,20" \
    -filter Lanczos -resize 160x30 "$tmp/body.png"
  # Texts at their own size, where hinting keeps them sharp.
  convert "$tmp/body.png" \
    -font "$font_bold" -pointsize 13 -fill '#1559d0' -gravity NorthWest -annotate +14+6 "$digit" \
    -font "$font_bold" -pointsize 15 -fill '#00000055' -annotate +35+5 "$caption" \
    -fill white -annotate +34+4 "$caption" \
    -font "$font_regular" -pointsize 12 -fill '#d6ecff' -annotate +88+7 "$hint" \
    PNG32:"$out"
  rm -rf "$tmp"
}

draw_buttons() {
  step_button button-step1.png 1 第一步 选择游戏
  step_button button-step2.png 2 第二步 检测配置
  step_button button-step3.png 3 第三步 查看结果

  # Search: a magnifier on a small blue tile beside the search field.
  supersample 24 24 button-search.png \
    -fill '#0a3c96' -draw "roundrectangle 0,0 95,95 20,20" \
    \( -size 96x96 gradient:'#3fbaff-#1459d4' -alpha set \( -size 96x96 xc:none -fill white -draw "roundrectangle 4,4 91,91 16,16" \) \
       -compose DstIn -composite \) -compose Over -composite \
    -fill none -stroke white -strokewidth 9 -draw "circle 41,41 41,17" \
    -strokewidth 12 -draw "stroke-linecap round line 59,59 74,74"

  # Minimise and close hang from the top edge like a title bar's buttons.
  supersample 31 17 button-minimize.png \
    \( -size 124x68 gradient:'#4f86c8-#2a5894' -alpha set \( -size 124x68 xc:none -fill white \
       -draw "rectangle 0,0 123,20 roundrectangle 0,0 123,67 16,16" \) -compose DstIn -composite \) \
    -compose Over -composite \
    -fill '#ffffff30' -draw "rectangle 0,0 123,3" \
    -fill white -draw "roundrectangle 42,34 82,40 3,3"
  supersample 44 17 button-close.png \
    \( -size 176x68 gradient:'#f4605a-#c42a26' \) -compose Over -composite \
    -fill '#ffffff38' -draw "rectangle 0,0 175,3" \
    -fill '#8e1b18' -draw "rectangle 0,0 3,67" \
    -fill none -stroke white -strokewidth 7 \
    -draw "stroke-linecap round line 74,20 102,48" -draw "stroke-linecap round line 102,20 74,48"
}
