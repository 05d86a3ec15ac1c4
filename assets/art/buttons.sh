# The six button faces, drawn with their captions: the skinned buttons show
# only these pictures, never their window texts. Each button has four faces,
# one per state, so that it answers the pointer: normal (button-NAME.png),
# hover (brighter), pressed (darker, its content a pixel lower and to the
# right, as if pushed in) and disabled (grey). Sourced.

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

# step_button NAME DIGIT CAPTION HINT STATE: a 160x30 glossy pill with a
# numbered badge, the caption and a short hint of what the step does.
step_button() {
  local out digit=$2 caption=$3 hint=$4 state=$5 tmp shift=0
  out=$(face_file "$1" "$state")
  blue_face "$state"
  [ "$state" = pressed ] && shift=1
  tmp=$(mktemp -d)
  # Body at four times the size: border, gradient face, top highlight.
  convert -size 640x120 gradient:"$face_top-$face_bottom" -alpha set PNG32:"$tmp/face.png"
  convert -size 640x120 xc:none \
    -fill "$face_border" -draw "roundrectangle 0,0 639,119 30,30" \
    \( "$tmp/face.png" \( -size 640x120 xc:none -fill white -draw "roundrectangle 4,4 635,115 26,26" \) \
       -compose DstIn -composite \) -compose Over -composite \
    -fill "$face_gloss" -draw "roundrectangle 8,6 631,56 22,22" \
    -fill "$face_badge" -draw "circle $((70 + 4 * shift)),$((60 + 4 * shift)) $((70 + 4 * shift)),$((20 + 4 * shift))" \
    -filter Lanczos -resize 160x30 "$tmp/body.png"
  # Texts at their own size, where hinting keeps them sharp.
  convert "$tmp/body.png" \
    -font "$font_bold" -pointsize 13 -fill "$face_digit" -gravity NorthWest -annotate +$((14 + shift))+$((6 + shift)) "$digit" \
    -font "$font_bold" -pointsize 15 -fill '#00000055' -annotate +$((35 + shift))+$((5 + shift)) "$caption" \
    -fill "$face_text" -annotate +$((34 + shift))+$((4 + shift)) "$caption" \
    -font "$font_regular" -pointsize 12 -fill "$face_hint" -annotate +$((88 + shift))+$((7 + shift)) "$hint" \
    PNG32:"$out"
  rm -rf "$tmp"
}

# search_button STATE: a magnifier on a small tile beside the search field.
search_button() {
  local shift=0
  blue_face "$1"
  [ "$1" = pressed ] && shift=4
  supersample 24 24 "$(face_file search "$1")" \
    -fill "$face_border" -draw "roundrectangle 0,0 95,95 20,20" \
    \( -size 96x96 gradient:"$face_top-$face_bottom" -alpha set \( -size 96x96 xc:none -fill white -draw "roundrectangle 4,4 91,91 16,16" \) \
       -compose DstIn -composite \) -compose Over -composite \
    -fill none -stroke "$face_text" -strokewidth 9 -draw "circle $((41 + shift)),$((41 + shift)) $((41 + shift)),$((17 + shift))" \
    -strokewidth 12 -draw "stroke-linecap round line $((59 + shift)),$((59 + shift)) $((74 + shift)),$((74 + shift))"
}

# Minimise and close hang from the top edge like a title bar's buttons.
# minimize_button STATE TOP BOTTOM GLYPH
minimize_button() {
  supersample 31 17 "$(face_file minimize "$1")" \
    \( -size 124x68 gradient:"$2-$3" -alpha set \( -size 124x68 xc:none -fill white \
       -draw "rectangle 0,0 123,20 roundrectangle 0,0 123,67 16,16" \) -compose DstIn -composite \) \
    -compose Over -composite \
    -fill '#ffffff30' -draw "rectangle 0,0 123,3" \
    -fill "$4" -draw "roundrectangle 42,$5 82,$(($5 + 6)) 3,3"
}

# close_button STATE TOP BOTTOM EDGE GLYPH SHIFT
close_button() {
  local s=$6
  supersample 44 17 "$(face_file close "$1")" \
    \( -size 176x68 gradient:"$2-$3" \) -compose Over -composite \
    -fill '#ffffff38' -draw "rectangle 0,0 175,3" \
    -fill "$4" -draw "rectangle 0,0 3,67" \
    -fill none -stroke "$5" -strokewidth 7 \
    -draw "stroke-linecap round line $((74 + s)),$((20 + s)) $((102 + s)),$((48 + s))" \
    -draw "stroke-linecap round line $((102 + s)),$((20 + s)) $((74 + s)),$((48 + s))"
}

draw_buttons() {
  local state
  for state in "${button_states[@]}"; do
    step_button step1 1 第一步 选择游戏 "$state"
    step_button step2 2 第二步 检测配置 "$state"
    step_button step3 3 第三步 查看结果 "$state"
    search_button "$state"
  done

  minimize_button normal '#4f86c8' '#2a5894' white 34
  minimize_button hover '#74a8e8' '#3b6fb0' white 34
  minimize_button pressed '#1f4478' '#3463a0' '#dbe8f8' 38
  minimize_button disabled '#8492a6' '#5d6a7e' '#c3cad4' 34
  close_button normal '#f4605a' '#c42a26' '#8e1b18' white 0
  close_button hover '#ff8a80' '#e0443e' '#a8221e' white 0
  close_button pressed '#a01f1c' '#cc3a34' '#6e1412' '#ffe4e2' 4
  close_button disabled '#a89a9a' '#7f6f6f' '#5e5252' '#d8d0d0' 0
}
