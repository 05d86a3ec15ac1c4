# The six button faces, drawn with their captions: the skinned buttons show
# only these pictures, never their window texts. Each button has four faces,
# one per state, so that it answers the pointer: normal (button-NAME.png),
# hover (brighter), pressed (darker, its content a pixel lower and to the
# right, as if pushed in) and disabled (grey). Sizes and places are the
# 96-DPI ones through px (common.sh); a line of one 96-DPI pixel, a border or
# the pressed shift, is px 1 whole pixels. Sourced.

button_states=(normal hover pressed disabled)

# face_file NAME STATE: the file of a state's face.
face_file() { [ "$2" = normal ] && echo "button-$1.png" || echo "button-$1-$2.png"; }

# The blue of the search and step faces per state: top and bottom of the
# gradient, border, the highlight over the top half, the badge and the texts.
blue_face() {
  case $1 in
    normal) face_top='#3fbaff' face_bottom='#1459d4' face_border='#0a3c96' face_gloss='#ffffff2a'
            face_badge=white face_digit='#1559d0' face_text=white face_hint='#d6ecff' ;;
    hover) face_top='#7fd6ff' face_bottom='#2a7cf0' face_border='#1a58c0' face_gloss='#ffffff48'
           face_badge=white face_digit='#1a6ae8' face_text=white face_hint='#f0f8ff' ;;
    pressed) face_top='#0e4cb8' face_bottom='#2a9af0' face_border='#06285e' face_gloss='#ffffff00'
             face_badge='#dcecff' face_digit='#0e47a8' face_text='#eef6ff' face_hint='#bcdcff' ;;
    disabled) face_top='#8d9bb0' face_bottom='#5b6a80' face_border='#3d4a5e' face_gloss='#ffffff18'
              face_badge='#c9d1dc' face_digit='#5b6a80' face_text='#dde3ea' face_hint='#b9c3cf' ;;
  esac
}

# text_at SHIFT X Y: "+x+y" for a text at the 96-DPI place X,Y, moved by the
# pressed face's shift of SHIFT whole pixels.
text_at() { echo "+$(($(px "$2") + $1))+$(($(px "$3") + $1))"; }

# step_button NAME DIGIT CAPTION HINT STATE: a 160x30 glossy pill with a
# numbered badge, the caption and a short hint of what the step does.
step_button() {
  local out digit=$2 caption=$3 hint=$4 state=$5 tmp shift=0 w h line
  out=$(face_file "$1" "$state")
  blue_face "$state"
  [ "$state" = pressed ] && shift=$(px 1)
  tmp=$(mktemp -d)
  # Body at four times the size: border, gradient face, top highlight.
  w=$((4 * $(px 160))) h=$((4 * $(px 30))) line=$((4 * $(px 1)))
  convert -size "${w}x$h" gradient:"$face_top-$face_bottom" -alpha set PNG32:"$tmp/face.png"
  convert -size "${w}x$h" xc:none \
    -fill "$face_border" -draw "roundrectangle 0,0 $((w - 1)),$((h - 1)) $(px 30),$(px 30)" \
    \( "$tmp/face.png" \( -size "${w}x$h" xc:none -fill white \
       -draw "roundrectangle $line,$line $((w - 1 - line)),$((h - 1 - line)) $(($(px 30) - line)),$(($(px 30) - line))" \) \
       -compose DstIn -composite \) -compose Over -composite \
    -fill "$face_gloss" -draw "roundrectangle $(px 8),$(px 6) $((w - 1 - $(px 8))),$(px 56) $(px 22),$(px 22)" \
    -fill "$face_badge" \
    -draw "circle $(($(px 70) + 4 * shift)),$(($(px 60) + 4 * shift)) $(($(px 70) + 4 * shift)),$(($(px 20) + 4 * shift))" \
    -filter Lanczos -resize "$(dims 160 30)" "$tmp/body.png"
  # Texts at their own size, where hinting keeps them sharp.
  convert "$tmp/body.png" \
    -font "$font_bold" -pointsize "$(pt 13)" -fill "$face_digit" -gravity NorthWest -annotate "$(text_at $shift 14 6)" "$digit" \
    -font "$font_bold" -pointsize "$(pt 15)" -fill '#00000055' -annotate "$(text_at $shift 35 5)" "$caption" \
    -fill "$face_text" -annotate "$(text_at $shift 34 4)" "$caption" \
    -font "$font_regular" -pointsize "$(pt 12)" -fill "$face_hint" -annotate "$(text_at $shift 88 7)" "$hint" \
    PNG32:"$out"
  rm -rf "$tmp"
}

# search_button STATE: a magnifier on a small tile beside the search field.
search_button() {
  local shift=0 s line c
  blue_face "$1"
  s=$((4 * $(px 24))) line=$((4 * $(px 1)))
  [ "$1" = pressed ] && shift=$line
  c=$(($(px 41) + shift))
  supersample 24 24 "$(face_file search "$1")" \
    -fill "$face_border" -draw "roundrectangle 0,0 $((s - 1)),$((s - 1)) $(px 20),$(px 20)" \
    \( -size "${s}x$s" gradient:"$face_top-$face_bottom" -alpha set \( -size "${s}x$s" xc:none -fill white \
       -draw "roundrectangle $line,$line $((s - 1 - line)),$((s - 1 - line)) $(($(px 20) - line)),$(($(px 20) - line))" \) \
       -compose DstIn -composite \) -compose Over -composite \
    -fill none -stroke "$face_text" -strokewidth "$(px 9)" -draw "circle $c,$c $c,$((c - $(px 24)))" \
    -strokewidth "$(px 12)" \
    -draw "stroke-linecap round line $(($(px 59) + shift)),$(($(px 59) + shift)) $(($(px 74) + shift)),$(($(px 74) + shift))"
}

# Minimise and close hang from the top edge like a title bar's buttons. Their
# glyphs are centred on the canvas, whatever its rounding; SHIFT is 1 for the
# pressed face, whose glyph moves by a line.
# minimize_button STATE TOP BOTTOM GLYPH SHIFT
minimize_button() {
  local w h line x y
  # It ends where the close button starts: its width is the span between.
  w=$((4 * $(span 545 31))) h=$((4 * $(px 17))) line=$((4 * $(px 1)))
  x=$((w / 2)) y=$(($(px 34) + $5 * line))
  supersample_px "$(span 545 31)" "$(px 17)" "$(face_file minimize "$1")" \
    \( -size "${w}x$h" gradient:"$2-$3" -alpha set \( -size "${w}x$h" xc:none -fill white \
       -draw "rectangle 0,0 $((w - 1)),$(px 20) roundrectangle 0,0 $((w - 1)),$((h - 1)) $(px 16),$(px 16)" \) \
       -compose DstIn -composite \) \
    -compose Over -composite \
    -fill '#ffffff30' -draw "rectangle 0,0 $((w - 1)),$((line - 1))" \
    -fill "$4" -draw "roundrectangle $((x - $(px 20))),$y $((x + $(px 20))),$((y + $(px 6))) $(px 3),$(px 3)"
}

# close_button STATE TOP BOTTOM EDGE GLYPH SHIFT
close_button() {
  local w h line x y r
  w=$((4 * $(px 44))) h=$((4 * $(px 17))) line=$((4 * $(px 1)))
  x=$((w / 2 + $6 * line)) y=$((h / 2 + $6 * line)) r=$(px 14)
  supersample 44 17 "$(face_file close "$1")" \
    \( -size "${w}x$h" gradient:"$2-$3" \) -compose Over -composite \
    -fill '#ffffff38' -draw "rectangle 0,0 $((w - 1)),$((line - 1))" \
    -fill "$4" -draw "rectangle 0,0 $((line - 1)),$((h - 1))" \
    -fill none -stroke "$5" -strokewidth "$(px 7)" \
    -draw "stroke-linecap round line $((x - r)),$((y - r)) $((x + r)),$((y + r))" \
    -draw "stroke-linecap round line $((x + r)),$((y - r)) $((x - r)),$((y + r))"
}

draw_buttons() {
  local state
  for state in "${button_states[@]}"; do
    step_button step1 1 第一步 选择游戏 "$state"
    step_button step2 2 第二步 检测配置 "$state"
    step_button step3 3 第三步 查看结果 "$state"
    search_button "$state"
  done

  minimize_button normal '#4f86c8' '#2a5894' white 0
  minimize_button hover '#74a8e8' '#3b6fb0' white 0
  minimize_button pressed '#1f4478' '#3463a0' '#dbe8f8' 1
  minimize_button disabled '#8492a6' '#5d6a7e' '#c3cad4' 0
  close_button normal '#f4605a' '#c42a26' '#8e1b18' white 0
  close_button hover '#ff8a80' '#e0443e' '#a8221e' white 0
  close_button pressed '#a01f1c' '#cc3a34' '#6e1412' '#ffe4e2' 1
  close_button disabled '#a89a9a' '#7f6f6f' '#5e5252' '#d8d0d0' 0
}
