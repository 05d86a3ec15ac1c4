# Contrast of the program's label texts on the pictures drawn under them,
# measured on the written files: the worst pixel of each label's rectangle
# against the text colour, as the WCAG ratio (L1 + 0.05) / (L2 + 0.05). The
# rectangles are the program's 96-DPI ones, scaled by px as the program lays
# the labels out, so a field that misses its label at some scale shows here.
# Sourced; check_contrast prints a table and fails below 4.5.

# Relative luminance of the text colours.
lum_black=0
lum_white=1
lum_red=0.2126     # RGB(255,0,0)
lum_green=0.7152   # RGB(0,255,0)
lum_orange=0.3670  # RGB(255,128,0)

contrast_failures=0

# contrast FILE X Y W H LABEL COLOUR...: one line per text colour. A
# rectangle past the picture's edge is measured where it lies on it.
contrast() {
  local file=$1 x=$2 y=$3 w=$4 h=$5 label=$6
  shift 6
  local range lo hi colour lt ratio
  range=$(convert "$file" -crop "$(dims "$w" "$h")$(offset "$x" "$y")" +repage -colorspace RGB \
    -fx '0.2126*r+0.7152*g+0.0722*b' -format '%[fx:minima] %[fx:maxima]' info:)
  read -r lo hi <<<"$range"
  for colour in "$@"; do
    lt=$(eval echo "\$lum_$colour")
    ratio=$(awk -v t="$lt" -v lo="$lo" -v hi="$hi" 'BEGIN {
      if (t > hi) r = (t + 0.05) / (hi + 0.05); else if (t < lo) r = (lo + 0.05) / (t + 0.05); else r = 1;
      printf "%.2f", r }')
    printf '  %3s%% %-10s %-22s %-7s %6s\n' "$art_pct" "$file" "$label" "$colour" "$ratio"
    if awk -v r="$ratio" 'BEGIN { exit !(r < 4.5) }'; then contrast_failures=$((contrast_failures + 1)); fi
  done
}

check_contrast() {
  contrast_failures=0
  echo "contrast of label texts on their fields at $art_pct% (worst pixel, at least 4.5):"
  local page y
  for page in step1.jpg step2.jpg step3.jpg; do
    contrast $page 511 1 32 16 version black
    contrast $page 8 432 200 24 home-page-link white
    contrast $page 415 436 201 16 notice white
  done
  for y in 100 144 186 230 271 313; do contrast step2.jpg 187 $y 312 16 "info y=$y" black; done
  for y in 101 141 182 222; do contrast step3.jpg 314 $y 238 16 "result y=$y" red green; done
  contrast step3.jpg 73 288 477 55 verdict red orange green
  if [ "$contrast_failures" -gt 0 ]; then
    echo "make-art: $contrast_failures text(s) below a contrast of 4.5" >&2
    exit 1
  fi
}
