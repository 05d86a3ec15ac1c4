#!/usr/bin/env bash
# The pictures drawn for the display scales: for every picture in assets/,
# assets/125, 150 and 200 hold one of the same name, with each side scaled as
# the program scales its layout (MulDiv(side, percent, 100)), the same format,
# channels and JPEG quality, colour no coarser than at 96 DPI, no time stamps,
# and the same drawing: reduced to the 96-DPI size it matches its own 96-DPI
# picture, in place, better than any other picture of that size, and it is
# sharper than that picture resized up. No other file lies in those folders.
# Then each kind of fault is put into a copy of the pictures, and each must be
# caught.
#
# Usage: art_sizes_test.sh [--measure]   (--measure prints every figure)
# Needs: imagemagick.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
assets=$here/../assets
scales=(125 150 200)

# The drawing is compared at 96 DPI: the scaled picture reduced with Lanczos,
# both softened by this blur, which evens out the part-pixel differences of
# hinted text drawn at another size while keeping the shapes. Unsoftened, the
# text-filled step faces at 125% match their 96-DPI picture moved by a pixel
# better than in place.
blur=0.7
# Root mean square difference allowed, on 0..1, from the picture's own 96-DPI
# one: the drawn pictures measure 0.061 at most (a step face at 125%, much of
# it text); a picture of the same size that is not a face's sibling, 0.17 at
# least (one page for another). Beyond this bound the drawn picture must
# match its own 96-DPI picture better than any other picture of its size (the
# drawn ones do by 7% at least: the second step's pressed face at 125%
# against the third's), and better than its own moved by a pixel in any
# direction (by 4% at least: step3.jpg at 150%, whose edges lie up to a third
# of a 96-DPI pixel off as the program's rounding places them).
max_distance=0.09
# The drawn picture's edges, as the root mean square of its steps between
# neighbouring pixels, against those of its 96-DPI picture resized up with
# Lanczos: drawn pictures measure 1.09 at least (the greyed minimise face at
# 125%); resized with the default filter 0.89 at most, Lanczos or its sharp
# form 1.02, Catrom 0.95, box at 125% and 150% 1.03, saved again as JPEG or
# not. Not caught: a Sinc filter's ringing (up to 1.15) and pixels repeated
# at 200% (1.40). A root mean square difference against the resized picture
# cannot tell drawn from resized: a small JPEG resized and saved again
# differs from it by 0.017, more than a drawn verdict icon does at 125%
# (0.011).
min_sharpness=1.05

least() { awk -v a="$1" -v b="$2" 'BEGIN { print (a < b) ? a : b }'; }

mul_div() { echo $((($1 * $2 * 2 + 100) / 200)); }

# Where the program places a picture of one size, at 96 DPI: it scales a
# control's edges, so at a scale its width is MulDiv(x + w) - MulDiv(x), one
# pixel narrower than MulDiv(w) where both x and w end in a half (the minimise
# button at 150%). The others fill their window from its corner.
placed_at() {
  case $1 in
    button-minimize*) echo 545 0 ;;
    button-close*) echo 576 0 ;;
    button-step1*) echo 51 401 ;;
    button-step2*) echo 230 401 ;;
    button-step3*) echo 407 401 ;;
    button-search*) echo 464 81 ;;
    cannot-run.png | may-not-run.png | runs-smoothly.png) echo 120 96 ;;
    splash-bar.png) echo 97 427 ;;
    scan.jpg) echo 16 16 ;;
    *) echo 0 0 ;;
  esac
}

flat=(-background '#808080' -alpha remove -alpha off)

# distances ( REDUCED... ) REFERENCES: the root mean square difference of the
# reduced picture (its making, in parentheses) to each reference, one a line;
# one program reduces and compares.
distances() {
  local refs=${!#}
  convert "$refs" null: "${@:1:$#-1}" -compose difference -layers composite -evaluate pow 2 \
    -format '%[fx:sqrt(mean)]\n' info:
}

# edges FILE: the root mean square of the steps between neighbouring pixels.
edges() {
  convert "$@" "${flat[@]}" \( -clone 0 -roll +1+0 \) \( -clone 0 -roll +0+1 \) \
    \( -clone 0,1 -compose difference -composite \) \( -clone 0,2 -compose difference -composite \) \
    -delete 0-2 -shave 1x1 -evaluate pow 2 -format '%[fx:mean] ' info: | awk '{ print sqrt($1 + $2) }'
}

# translated FILE DX DY [OPTIONS...] OUT: the picture moved by DX, DY, its
# edge pixels carried on into the part uncovered.
translated() {
  convert "$1" -virtual-pixel edge -set option:distort:viewport "%wx%h$(printf '%+d%+d' $((-$2)) $((-$3)))" \
    -distort SRT 0 +repage "${@:4}"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/refs"

# The 96-DPI references of a picture, once: itself, itself moved by a pixel
# each way, then every other picture of its size.
references() {
  local root=$1 name=$2 out=$work/refs/$2.miff
  if [ ! -f "$out" ]; then
    local size other d
    size=$(identify -format '%wx%h' "$root/$name")
    local refs=("$root/$name")
    for d in '1 0' '-1 0' '0 1' '0 -1'; do
      # shellcheck disable=SC2086 # a pair of numbers
      translated "$root/$name" $d "$work/refs/$name.$((${#refs[@]})).png"
      refs+=("$work/refs/$name.$((${#refs[@]})).png")
    done
    for other in "${pictures[@]}"; do
      [ "$other" != "$name" ] && [ "${sizes[$other]}" = "$size" ] && refs+=("$root/$other")
    done
    convert "${refs[@]}" "${flat[@]}" -blur "0x$blur" "$out"
    printf '%s\n' "${refs[@]##*/}" >"$work/refs/$name.names"
  fi
  echo "$out"
}

problems=0
problem() {
  echo "  $1"
  problems=$((problems + 1))
}

# What is read of each 96-DPI picture, once: its format, channels, depth and
# JPEG quality; its colour sampling; the edges of it resized to a size.
declare -A base_kind base_cell base_edges

# check_picture ROOT NAME PCT: one scaled picture against its 96-DPI one
# (the same in every ROOT: the copy's faults touch only the scaled sets).
check_picture() {
  local root=$1 name=$2 pct=$3
  local base=$root/$name scaled=$root/$pct/$name
  if [ ! -f "$scaled" ]; then
    problem "$pct/$name: missing"
    return
  fi
  local w h want got
  w=${sizes[$name]%x*} h=${sizes[$name]#*x}
  local x y
  read -r x y <<<"$(placed_at "$name")"
  want="$(($(mul_div $((x + w)) "$pct") - $(mul_div "$x" "$pct")))x$(($(mul_div $((y + h)) "$pct") - $(mul_div "$y" "$pct")))"
  got=$(identify -format '%wx%h' "$scaled" 2>/dev/null)
  if [ "$got" != "$want" ]; then
    problem "$pct/$name: size ${got:-unreadable}, not $want"
    return
  fi
  local size=$got kind='%m %[channels] %z-bit'
  [[ $name != *.jpg ]] || kind+=' quality %Q'
  [ -n "${base_kind[$name]+set}" ] || base_kind[$name]=$(identify -format "$kind" "$base")
  want=${base_kind[$name]}
  got=$(identify -format "$kind" "$scaled" 2>/dev/null)
  [ "$got" = "$want" ] || problem "$pct/$name: $got, not $want like the 96-DPI picture"
  if [[ $name == *.jpg ]]; then
    # Colour may be sampled more coarsely only as far as the picture is
    # larger: never coarser than at 96 DPI.
    local cell
    [ -n "${base_cell[$name]+set}" ] ||
      base_cell[$name]=$(identify -format '%[jpeg:sampling-factor]' "$base" | cut -d, -f1)
    local at96=${base_cell[$name]}
    cell=$(identify -format '%[jpeg:sampling-factor]' "$scaled" 2>/dev/null | cut -d, -f1)
    if [[ ! $cell =~ ^[0-9]x[0-9]$ ]] || [ $((${cell%x*} * 100)) -gt $((${at96%x*} * pct)) ] ||
      [ $((${cell#*x} * 100)) -gt $((${at96#*x} * pct)) ]; then
      problem "$pct/$name: colour sampled ${cell:-unknown}, coarser than the 96-DPI picture's $at96"
    fi
  fi
  if [[ $name == *.png ]] && grep -qaE 'tIME|tEXt|zTXt|iTXt' "$scaled"; then
    problem "$pct/$name: carries a time stamp or text, so a rerun gives other bytes"
  fi

  local refs i value own='' moved=9 other=9
  refs=$(references "$root" "$name")
  mapfile -t names <"$work/refs/$name.names"
  i=0
  while read -r value; do
    if [ $i = 0 ]; then
      own=$value
      awk -v d="$own" -v m="$max_distance" 'BEGIN { exit !(d <= m) }' ||
        problem "$pct/$name: differs from the 96-DPI drawing by $own (at most $max_distance)"
    elif awk -v d="$value" -v o="$own" 'BEGIN { exit !(d <= o) }'; then
      if [ $i -le 4 ]; then
        problem "$pct/$name: matches its 96-DPI picture moved by a pixel ($value) better than in place ($own)"
      else
        problem "$pct/$name: matches ${names[$i]} ($value) better than its own 96-DPI picture ($own)"
      fi
    fi
    if [ $i -ge 1 ] && [ $i -le 4 ]; then moved=$(least "$value" "$moved"); fi
    [ $i -le 4 ] || other=$(least "$value" "$other")
    i=$((i + 1))
  done < <(distances \( "$scaled" "${flat[@]}" -filter Lanczos -resize "${w}x$h!" -blur "0x$blur" \) "$refs")

  local sharp resized
  [ -n "${base_edges[$name $size]+set}" ] ||
    base_edges[$name $size]=$(edges "$base" -filter Lanczos -resize "$size!")
  resized=${base_edges[$name $size]}
  sharp=$(awk -v s="$(edges "$scaled")" -v r="$resized" 'BEGIN { printf "%.3f", s / r }')
  awk -v s="$sharp" -v m="$min_sharpness" 'BEGIN { exit !(s >= m) }' ||
    problem "$pct/$name: no sharper than the 96-DPI picture resized up ($sharp, at least $min_sharpness)"
  if [ -n "$measuring" ]; then
    printf '%4s %-28s distance %.4f  moved %.2fx  other %.2fx  sharpness %s\n' "$pct" "$name" "$own" \
      "$(awk -v a="$moved" -v b="$own" 'BEGIN { print a / b }')" \
      "$(awk -v a="$other" -v b="$own" 'BEGIN { print (a < 9) ? a / b : 99 }')" "$sharp"
  fi
}

# check_folder ROOT PCT: the folder holds the scaled set and nothing else.
check_folder() {
  local root=$1 pct=$2 entry
  if [ ! -d "$root/$pct" ]; then
    problem "$pct/: missing"
    return 1
  fi
  for entry in "$root/$pct"/* "$root/$pct"/.[!.]*; do
    [ -e "$entry" ] || continue
    if [ ! -f "$entry" ] || [ -z "${sizes[${entry##*/}]+set}" ]; then
      problem "$pct/${entry##*/}: stray, no such 96-DPI picture"
    fi
  done
}

check_tree() {
  local root=$1 pct name
  for pct in "${scales[@]}"; do
    check_folder "$root" "$pct" || continue
    for name in "${pictures[@]}"; do check_picture "$root" "$name" "$pct"; done
  done
}

measuring=
[ "${1:-}" != --measure ] || measuring=1

cd "$assets" || exit 1
pictures=(*.jpg *.png)
declare -A sizes
for name in "${pictures[@]}"; do sizes[$name]=$(identify -format '%wx%h' "$name"); done

status=0
echo "scaled pictures in assets/:"
check_tree "$assets"
if [ $problems -gt 0 ]; then
  echo "FAIL: $problems problem(s) with the scaled pictures"
  status=1
fi
[ -z "$measuring" ] || exit $status

# Each fault, put into a copy, must be reported; the copy is put back after.
copy=$work/copy
mkdir -p "$copy"
cp -- "${pictures[@]}" "$copy/"
for pct in "${scales[@]}"; do [ ! -d "$pct" ] || cp -r -- "$pct" "$copy/"; done

# fault DESCRIPTION SAYS FILE COMMAND...: COMMAND spoils FILE (a path under
# the copy, or a folder for the folder checks); the check of FILE must
# complain with a line that contains SAYS.
fault() {
  local what=$1 says=$2 file=$3 pct name
  shift 3
  pct=${file%%/*} name=${file#*/}
  rm -rf "$work/saved" && cp -a "$copy/$pct" "$work/saved" 2>/dev/null
  "$@" >/dev/null 2>&1
  problems=0
  if [ -d "$copy/$pct" ] && [ "$name" != "$file" ] && [ -n "${sizes[$name]+set}" ]; then
    check_picture "$copy" "$name" "$pct" >"$work/said"
  else
    check_folder "$copy" "$pct" >"$work/said"
  fi
  if grep -q -- "$says" "$work/said"; then
    echo "caught: $what: $(grep -m 1 -- "$says" "$work/said" | sed 's/^ *//')"
  else
    echo "FAIL: not caught as \"$says\": $what ($file)"
    sed 's/^/  said: /' "$work/said"
    status=1
  fi
  rm -rf "${copy:?}/$pct"
  [ ! -d "$work/saved" ] || cp -a "$work/saved" "$copy/$pct"
}

png=(-strip -define "png:exclude-chunks=date,time")
if [ -d "$copy/200" ] && [ -d "$copy/150" ] && [ -d "$copy/125" ]; then
  echo "faults put into a copy:"
  c=$copy
  # Another picture's file, among those closest to each other.
  fault "another face's file" "matches button-step2-disabled.png" 200/button-step3-disabled.png \
    cp "$c/200/button-step2-disabled.png" "$c/200/button-step3-disabled.png"
  fault "another face's file" "matches button-step3-pressed.png" 125/button-step2-pressed.png \
    cp "$c/125/button-step3-pressed.png" "$c/125/button-step2-pressed.png"
  fault "another page's file" "matches step1.jpg" 150/step3.jpg cp "$c/150/step1.jpg" "$c/150/step3.jpg"
  fault "another state's face" "matches button-close.png" 125/button-close-hover.png \
    cp "$c/125/button-close.png" "$c/125/button-close-hover.png"
  fault "another picture of the size" "differs from the 96-DPI drawing" 200/runs-smoothly.png \
    convert "$c/200/cannot-run.png" -flop "${png[@]}" PNG32:"$c/200/runs-smoothly.png"
  # The 96-DPI picture resized up, with the filters one would reach for.
  fault "resized up (Lanczos)" "no sharper" 125/runs-smoothly.png \
    convert "$c/runs-smoothly.png" -filter Lanczos -resize 160x160! "${png[@]}" PNG32:"$c/125/runs-smoothly.png"
  fault "resized up (default filter)" "no sharper" 200/step2.jpg \
    convert "$c/step2.jpg" -resize 1240x910! -sampling-factor 1x1 -quality 92 "$c/200/step2.jpg"
  fault "resized up (Catrom)" "no sharper" 150/button-minimize-disabled.png \
    convert "$c/button-minimize-disabled.png" -filter Catrom -resize 46x26! "${png[@]}" PNG32:"$c/150/button-minimize-disabled.png"
  fault "resized up (box)" "no sharper" 125/scan.jpg \
    convert "$c/scan.jpg" -scale 40x40! -sampling-factor 1x1 -quality 95 "$c/125/scan.jpg"
  fault "resized up (Mitchell)" "no sharper" 150/splash.png \
    convert "$c/splash.png" -filter Mitchell -resize 750x776! "${png[@]}" PNG32:"$c/150/splash.png"
  # The drawing moved by a few pixels.
  fault "moved 3 pixels right" "moved by a pixel" 150/step3.jpg \
    translated "$c/150/step3.jpg" 3 0 "$c/150/step3.jpg"
  fault "moved 3 pixels down" "moved by a pixel" 200/splash-bar.png \
    translated "$c/200/splash-bar.png" 0 3 "${png[@]}" PNG32:"$c/200/splash-bar.png"
  fault "moved 2 pixels up" "moved by a pixel" 125/button-step2-pressed.png \
    translated "$c/125/button-step2-pressed.png" 0 -2 "${png[@]}" PNG32:"$c/125/button-step2-pressed.png"
  fault "moved 4 pixels left" "moved by a pixel" 200/scan.jpg \
    translated "$c/200/scan.jpg" -4 0 "$c/200/scan.jpg"
  # Size, format and bytes.
  fault "a pixel short" "size 929x683, not 930x683" 150/step1.jpg \
    convert "$c/150/step1.jpg" -crop 929x683+0+0 +repage -sampling-factor 1x1 -quality 92 "$c/150/step1.jpg"
  fault "the 96-DPI file" "size 44x17, not 55x21" 125/button-close.png cp "$c/button-close.png" "$c/125/button-close.png"
  fault "alpha dropped" "srgb 8-bit, not PNG srgba" 200/cannot-run.png \
    convert "$c/200/cannot-run.png" -background black -alpha remove -strip PNG24:"$c/200/cannot-run.png"
  fault "saved as PNG" "PNG srgb" 125/scan-back.jpg convert "$c/125/scan-back.jpg" PNG24:"$c/125/scan-back.jpg"
  fault "lower JPEG quality" "quality 80" 150/scan-back.jpg \
    convert "$c/150/scan-back.jpg" -sampling-factor 1x1 -quality 80 "$c/150/scan-back.jpg"
  fault "colour halved at 150%" "colour sampled 2x2" 150/step2.jpg \
    convert "$c/150/step2.jpg" -sampling-factor 2x2 -quality 92 "$c/150/step2.jpg"
  fault "time stamps kept" "time stamp" 125/splash-bar.png convert "$c/125/splash-bar.png" PNG32:"$c/125/splash-bar.png"
  # The folders.
  fault "a stray file" "step1-old.jpg: stray" 150 cp "$c/150/step1.jpg" "$c/150/step1-old.jpg"
  fault "a stray folder" "extra: stray" 200 mkdir "$c/200/extra"
  fault "a picture missing" "scan.jpg: missing" 125/scan.jpg rm "$c/125/scan.jpg"
  fault "a folder missing" "200/: missing" 200 rm -r "$c/200"
fi

[ $status = 0 ] && echo "scaled pictures: every one as drawn, every fault caught"
exit $status
