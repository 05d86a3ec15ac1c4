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
# Each convert here is small and short-lived: on a shared machine its worker
# threads only spin against each other.
export MAGICK_THREAD_LIMIT=1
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

# scaled_size NAME PCT: sets at_scale to the WxH the program gives NAME at PCT
# (computed in this shell: it runs for every picture at every scale).
scaled_size() {
  local w=${sizes[$1]%x*} h=${sizes[$1]#*x} x y
  placed_at "$1"
  read -r x y <<<"$at"
  local p=$2
  # MulDiv(v, p, 100), rounded half away from zero, of each edge
  at_scale="$((((x + w) * p * 2 + 100) / 200 - (x * p * 2 + 100) / 200))x$((((y + h) * p * 2 + 100) / 200 - (y * p * 2 + 100) / 200))"
}

# Where the program places a picture of one size, at 96 DPI: it scales a
# control's edges, so at a scale its width is MulDiv(x + w) - MulDiv(x), one
# pixel narrower than MulDiv(w) where both x and w end in a half (the minimise
# button at 150%). The others fill their window from its corner. Sets at.
placed_at() {
  case $1 in
    button-minimize*) at='545 0' ;;
    button-close*) at='576 0' ;;
    button-step1*) at='51 401' ;;
    button-step2*) at='230 401' ;;
    button-step3*) at='407 401' ;;
    button-search*) at='464 81' ;;
    cannot-run.png | may-not-run.png | runs-smoothly.png) at='120 96' ;;
    splash-bar.png) at='97 427' ;;
    scan.jpg) at='16 16' ;;
    *) at='0 0' ;;
  esac
}

flat=(-background '#808080' -alpha remove -alpha off)

# edges_ops: of the one picture in the list, the two mean squared steps between
# neighbouring pixels (across, down); their sum is its edges' square.
edges_ops=("${flat[@]}" \( -clone 0 -roll +1+0 \) \( -clone 0 -roll +0+1 \)
  \( -clone 0,1 -compose difference -composite \) \( -clone 0,2 -compose difference -composite \)
  -delete 0-2 -shave 1x1 -evaluate pow 2)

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
    local size=${sizes[$name]} other d
    local refs=("$root/$name") moves=()
    # Moved in the same program; each goes through 8 bits, as a picture file
    # on disk would, so the figures do not depend on how it was made.
    for d in '1 0' '-1 0' '0 1' '0 -1'; do
      # shellcheck disable=SC2086 # a pair of numbers
      set -- $d
      moves+=(\( -clone 0 -virtual-pixel edge
        -set option:distort:viewport "%wx%h$(printf '%+d%+d' $((-$1)) $((-$2)))" -distort SRT 0 +repage
        -depth 8 \) )
      refs+=("$name.moved$((${#refs[@]}))")
    done
    local others=()
    for other in "${pictures[@]}"; do
      [ "$other" != "$name" ] && [ "${sizes[$other]}" = "$size" ] && others+=("$root/$other") && refs+=("$other")
    done
    convert "$root/$name" "${moves[@]}" "${others[@]}" "${flat[@]}" -blur "0x$blur" "$out"
    printf '%s\n' "${refs[@]##*/}" >"$work/refs/$name.names"
  fi
}

problems=0
problem() {
  echo "  $1"
  problems=$((problems + 1))
}

# What is read of each 96-DPI picture, once: its format, channels, depth and
# JPEG quality, and its colour sampling (one identify for all, below); the
# edges of it resized to each scale's size (one program for all three).
declare -A base_kind base_cell base_edges

# described FILE NAME: sets got, kind and cell to its size, kind and colour
# sampling, read in one go (a missing or unreadable file leaves them empty).
described() {
  local info quality sampling
  info=$(identify -format '%wx%h|%m %[channels] %z-bit|%Q|%[jpeg:sampling-factor]' "$1" 2>/dev/null)
  IFS='|' read -r got kind quality sampling <<<"$info"
  [[ $2 != *.jpg ]] || [ -z "$info" ] || kind+=" quality $quality"
  cell=${sampling%%,*}
}

# base_figures ROOT NAME: fills base_edges for NAME at every scale.
base_figures() {
  local root=$1 name=$2 pct d size at_scale sizes_at=() parts=() means
  [ -z "${base_edges[$name]+set}" ] || return 0
  base_edges[$name]=1
  for pct in "${scales[@]}"; do
    scaled_size "$name" "$pct"
    size=$at_scale
    sizes_at+=("$size")
    parts+=(\( -clone 0 -filter Lanczos -resize "$size!" \( +clone "${edges_ops[@]}" \) -delete 0 \))
  done
  mapfile -t means < <(convert "$root/$name" "${parts[@]}" -delete 0 -format '%[fx:mean]\n' info:)
  # Kept as the two means; the awk that weighs the scaled picture takes the root.
  for d in 0 1 2; do base_edges[$name ${sizes_at[$d]}]="${means[$((2 * d))]} ${means[$((2 * d + 1))]}"; done
}

# check_picture ROOT NAME PCT: one scaled picture against its 96-DPI one
# (the same in every ROOT: the copy's faults touch only the scaled sets).
check_picture() {
  local root=$1 name=$2 pct=$3
  local scaled=$root/$pct/$name
  if [ ! -f "$scaled" ]; then
    problem "$pct/$name: missing"
    return
  fi
  local w h want got at_scale
  w=${sizes[$name]%x*} h=${sizes[$name]#*x}
  scaled_size "$name" "$pct"
  want=$at_scale
  local size kind cell
  described "$scaled" "$name"
  if [ "$got" != "$want" ]; then
    problem "$pct/$name: size ${got:-unreadable}, not $want"
    return
  fi
  size=$got
  want=${base_kind[$name]}
  got=$kind
  [ "$got" = "$want" ] || problem "$pct/$name: $got, not $want like the 96-DPI picture"
  if [[ $name == *.jpg ]]; then
    # Colour may be sampled more coarsely only as far as the picture is
    # larger: never coarser than at 96 DPI.
    local at96=${base_cell[$name]}
    if [[ ! $cell =~ ^[0-9]x[0-9]$ ]] || [ $((${cell%x*} * 100)) -gt $((${at96%x*} * pct)) ] ||
      [ $((${cell#*x} * 100)) -gt $((${at96#*x} * pct)) ]; then
      problem "$pct/$name: colour sampled ${cell:-unknown}, coarser than the 96-DPI picture's $at96"
    fi
  fi
  if [[ $name == *.png ]] && grep -qaE 'tIME|tEXt|zTXt|iTXt' "$scaled"; then
    problem "$pct/$name: carries a time stamp or text, so a rerun gives other bytes"
  fi

  # One program reduces and compares the scaled picture and reads its edges;
  # one awk weighs every figure.
  local refs=$work/refs/$name.miff names what
  references "$root" "$name"
  mapfile -t names <"$work/refs/$name.names"
  base_figures "$root" "$name"
  while read -r kind what; do
    case $kind in
      P) problem "$what" ;;
      M) [ -z "$measuring" ] || printf '%4s %-28s distance %.4f  moved %.2fx  other %.2fx  sharpness %s\n' \
        "$pct" "$name" $what ;;
    esac
  done < <(
    convert "$scaled" "${edges_ops[@]}" -format '%[fx:mean]\n' -write info: -delete 0--1 \
      "$refs" null: \( "$scaled" "${flat[@]}" -filter Lanczos -resize "${w}x$h!" -blur "0x$blur" \) \
      -compose difference -layers composite -evaluate pow 2 -format '%[fx:sqrt(mean)]\n' info: |
      awk -v at="$pct/$name" -v m="$max_distance" -v ms="$min_sharpness" -v r="${base_edges[$name $size]}" \
        -v names="${names[*]}" '
        BEGIN {
          split(names, name, " "); moved = 9; other = 9
          split(r, base, " "); r = sprintf("%.6g", sqrt(base[1] + base[2])) + 0
        }
        NR == 1 { across = $1; next }
        # The edges as they were printed and read back before: to 6 digits.
        NR == 2 { s = sprintf("%.6g", sqrt(across + $1)) + 0; next }
        {
          i = NR - 3; v = $1
          if (i == 0) {
            own = v
            if (!(own <= m)) print "P " at ": differs from the 96-DPI drawing by " own " (at most " m ")"
          } else if (v <= own) {
            if (i <= 4) print "P " at ": matches its 96-DPI picture moved by a pixel (" v ") better than in place (" own ")"
            else print "P " at ": matches " name[i + 1] " (" v ") better than its own 96-DPI picture (" own ")"
          }
          if (i >= 1 && i <= 4 && v < moved) moved = v
          if (i > 4 && v < other) other = v
        }
        END {
          sharp = sprintf("%.3f", s / r)
          if (!(sharp + 0 >= ms))
            print "P " at ": no sharper than the 96-DPI picture resized up (" sharp ", at least " ms ")"
          print "M", own, moved / own, (other < 9) ? other / own : 99, sharp
        }'
  )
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
while IFS='|' read -r name size kind quality sampling; do
  sizes[$name]=$size base_cell[$name]=${sampling%%,*} base_kind[$name]=$kind
  [[ $name != *.jpg ]] || base_kind[$name]+=" quality $quality"
done < <(identify -format '%f|%wx%h|%m %[channels] %z-bit|%Q|%[jpeg:sampling-factor]\n' "${pictures[@]}" 2>/dev/null)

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
