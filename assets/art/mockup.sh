#!/usr/bin/env bash
# Composes what each page will look like: the button faces at their places
# and sample label texts in their colours and the program's own font, over
# the backgrounds in assets/. Writes build/mockup-*.png; nothing is committed.
# With --scale PCT (125, 150 or 200) it does the same with the pictures drawn
# for that scale, every place and size passed through px as the program lays
# out its controls, into build/mockup-PCT-*.png.
set -eu
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/assets/art/common.sh"
require_fonts
art_pct=100
[ "${1:-}" != --scale ] || art_pct=$2
a=$root/assets
out=$root/build
prefix=mockup
if [ "$art_pct" != 100 ]; then
  a=$root/assets/$art_pct
  prefix=mockup-$art_pct
fi
mkdir -p "$out"

# label X Y SIZE COLOUR TEXT: a label's text at the top left of its rectangle.
label() { printf '%s\n' -font "$font_label" -pointsize "$(px "$3")" -fill "$4" -gravity NorthWest -annotate "$(offset "$1" "$2")" "$5"; }

common=(
  "$a/button-step1.png" -geometry "$(offset 51 401)" -composite
  "$a/button-step2.png" -geometry "$(offset 230 401)" -composite
  "$a/button-step3.png" -geometry "$(offset 407 401)" -composite
  "$a/button-minimize.png" -geometry "$(offset 545 0)" -composite
  "$a/button-close.png" -geometry "$(offset 576 0)" -composite
)
mapfile -t texts < <(label 511 1 12 black 'V1.1'; label 8 432 12 white '访问 Vantrel 官方网站'
  label 415 436 12 white 'Vantrel 工作室出品 · 结果仅供参考')

rows=("英雄联盟|多人竞技" "DOTA 2|多人竞技" "反恐精英 2|射击" "绝地求生|射击" "使命召唤：现代战争 II|射击"
  "守望先锋 2|射击" "Apex 英雄|射击" "穿越火线|射击" "彩虹六号：围攻|射击" "孤岛惊魂 5|射击" "魔兽世界|角色扮演")
list=()
i=0
for r in "${rows[@]}"; do
  mapfile -t -O "${#list[@]}" list < <(label 138 $((146 + i * 15)) 12 black "${r%%|*}"; label 288 $((146 + i * 15)) 12 black "${r##*|}")
  i=$((i + 1))
done
# control X Y W H: the corners of a control's rectangle as the program lays
# it out, each of x, y, width and height scaled on its own.
control() {
  local x y
  x=$(px "$1") y=$(px "$2")
  echo "$x,$y $((x + $(px "$3") - 1)),$((y + $(px "$4") - 1))"
}
convert "$a/step1.jpg" "${common[@]}" "${texts[@]}" \
  -fill white -draw "rectangle $(control 154 86 300 17)" "$a/button-search.png" -geometry "$(offset 464 81)" -composite \
  -fill white -draw "rectangle $(control 134 145 348 194)" -fill '#f0f0f0' -draw "rectangle $(control 466 145 16 194)" \
  -fill '#3399ff' -draw "rectangle $(control 134 160 332 15)" \
  "${list[@]}" \
  -fill '#f4f4f4' -stroke '#7a7a7a' -draw "rectangle $(control 369 144 92 20)" -stroke none \
  -font "$font_label" -pointsize "$(px 12)" -fill black -annotate "$(offset 373 147)" 'C: （硬盘）' \
  "$out/$prefix-step1.png"

mapfile -t info < <(label 187 100 12 black 'Intel(R) Core(TM) i5-10400 CPU @ 2.90GHz'
  label 187 144 12 black '16384 MB'; label 187 186 12 black 'NVIDIA GeForce GTX 1660   显存 6144 MB'
  label 187 230 12 black 'C盘剩余: 118 GB'; label 187 271 12 black 'Realtek High Definition Audio'
  label 187 313 12 black 'Microsoft Windows 10 专业版')
convert "$a/step2.jpg" "${common[@]}" "${texts[@]}" "${info[@]}" "$out/$prefix-step2.png"

# One step-three page per verdict.
step3() {
  local icon=$1 colour=$2 sentence=$3 name=$4 r1=$5 r2=$6 r3=$7 r4=$8 results=()
  local verdict=(-font "$font_label" -pointsize "$(px 16)" -fill "$colour" -gravity NorthWest -annotate "$(offset 73 288)" "$sentence")
  mapfile -t results < <(
    if [ "$r1" = 1 ]; then label 314 101 12 '#00ff00' 'CPU检测通过！'; else label 314 101 12 '#ff0000' 'CPU检测未通过！'; fi
    if [ "$r2" = 1 ]; then label 314 141 12 '#00ff00' '内存检测通过！'; else label 314 141 12 '#ff0000' '内存检测未通过！'; fi
    if [ "$r3" = 1 ]; then label 314 182 12 '#00ff00' '显卡检测通过！'; else label 314 182 12 '#ff0000' '显卡检测未通过！'; fi
    if [ "$r4" = 1 ]; then label 314 222 12 '#00ff00' '磁盘空间检测通过！'; else label 314 222 12 '#ff0000' '磁盘空间检测未通过！'; fi)
  convert "$a/step3.jpg" "${common[@]}" "${texts[@]}" "$a/$icon" -geometry "$(offset 120 96)" -composite \
    "${results[@]}" "${verdict[@]}" "$out/$prefix-step3-$name.png"
}
step3 runs-smoothly.png '#00ff00' '恭喜您，您的配置可以流畅运行英雄联盟！' runs 1 1 1 1
step3 may-not-run.png '#ff8000' '对不起，您的配置可能无法流畅运行使命召唤：现代战争 II！' may-not 0 1 1 1
step3 cannot-run.png '#ff0000' '对不起，您的配置无法运行赛博朋克 2077！' cannot 1 1 0 1

# The splash with its loading bar two thirds filled, as the program crops it.
convert -size "$(dims 500 517)" pattern:checkerboard "$a/splash.png" -composite \
  \( "$a/splash-bar.png" -crop "$(($(px 306) * 2 / 3))x$(px 8)+0+0" +repage \) -geometry "$(offset 97 427)" -composite \
  "$out/$prefix-splash.png"
convert "$a/scan-back.jpg" "$a/scan.jpg" -geometry "$(offset 16 16)" -composite \
  -font "$font_label" -pointsize "$(px 12)" -fill '#eaf2ff' -gravity NorthWest \
  -annotate "$(offset 60 21)" '正在检测您的硬件，请稍候...' -annotate "$(offset 60 37)" 'Scanning your hardware, please wait...' \
  "$out/$prefix-scan.png"
ls "$out/$prefix"-{scan,splash,step*}.png
