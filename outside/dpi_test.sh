#!/usr/bin/env bash
# The program at the display scales 100%, 125%, 150% and 200% (96, 120, 144
# and 192 DPI), each in a Wine prefix of its own (VANTREL_DPI), with the
# catalogue the look test uses. The run at 96 is the measure of the others:
# at each scale every window and every control must be its 96-DPI self
# scaled, MulDiv(v, dpi, 96) of x, y, width and height each (within a
# pixel; the closed drive box's height is the system's); the visible controls overlap where they do at 96 and nowhere
# else, and leave the window only where they do at 96; the drive box's
# entry is drawn at the scaled size and whole, clear of the arrow; a click
# of the real pointer at the middle of each step button, where it belongs at
# that scale, turns to its page; and each page shows, outside its controls,
# the background picture drawn for that scale (assets/125/step1.jpg...; at
# 96 assets/step1.jpg).
# Usage: dpi_test.sh BUILD_DIR [SHOT_DIR]   (the x86_64 build; needs an X
#        display that holds the splash at 200%, 1000x1034, as tools/with-display
#        gives; the shots go to BUILD_DIR/dpi-test unless SHOT_DIR is given)
set -u
build=$(cd "${1:?usage: dpi_test.sh BUILD_DIR [SHOT_DIR]}" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
shots=${2:-$build/dpi-test}
work="$build/dpi-test-work"
source "$root/outside/outside.sh"
scales=(96 120 144 192)
reference="$shots/96"
# Outside the controls, a page is its picture where at most page_permille
# of its pixels differ in brightness by more than page_luma levels (of 255)
# or in some channel by more than page_channel levels. The system's JPEG
# decoder and ImageMagick's fill in the colour of a picture stored at half
# resolution in colour (the 200% pictures) each their own way, never the
# brightness. Measured on the pages of the program at each scale: no pixel
# differs in brightness by more than 4 levels; in a channel by more than 24,
# 0.3 per mille at 200% and none elsewhere. The picture of 96 DPI stretched
# to the scale, nearest or smooth, differs in brightness on 46 to 141 per
# mille: each comparison checks that it fails.
page_luma=8 page_channel=24 page_permille=10
rm -rf "$shots" "$work"
mkdir -p "$shots"

# muldiv V DPI: V at 96 DPI scaled to DPI as MulDiv rounds it, half away from zero.
muldiv() {
  local n=$(($1 * $2))
  if [ $n -ge 0 ]; then echo $(((n + 48) / 96)); else echo $((-((-n + 48) / 96))); fi
}

# shoot NAME: the main window as it shows, NAME.png of this scale.
shoot() {
  import -window root -crop "${mw}x${mh}+${mx}+${my}" +repage "$out/$1.png"
  [ "$(identify -format '%wx%h' "$out/$1.png")" = "${mw}x${mh}" ] ||
    fail "$dpi: the main window is not wholly on the screen for $1.png"
}

# expected NAME PAGE: the control's rectangle at 96 on that page, scaled.
expected() {
  local x y w h
  read -r x y w h < <(awk -v name="$1" '$1 == name { print $2, $3, $4, $5 }' "$reference/controls-$2.txt")
  echo "$(muldiv "$x" "$dpi") $(muldiv "$y" "$dpi") $(muldiv "$w" "$dpi") $(muldiv "$h" "$dpi")"
}

# window_size WHAT W H: at 96 the window's size is noted; at any other scale
# it must be the size at 96, scaled.
window_size() {
  if [ "$dpi" = 96 ]; then
    echo "$1|$2|$3" >>"$reference/windows.txt"
    return
  fi
  local what w96 h96 want
  while IFS='|' read -r what w96 h96; do [ "$what" = "$1" ] && break; done <"$reference/windows.txt"
  want="$(muldiv "$w96" "$dpi")x$(muldiv "$h96" "$dpi")"
  [ "$2x$3" = "$want" ] && pass "$dpi: the $1 is $2x$3" ||
    fail "$dpi: the $1 is $2x$3, not $want (${w96}x$h96 at 96)"
}

# overlapping CONTROLS DPI: the pairs of visible controls that share more
# than a scaled pixel each way, one "A+B" a line. Position and size are
# rounded each on its own, so controls that meet at 96 may share one.
overlapping() {
  awk -v slack="$(muldiv 1 "$2")" '
    $6 == 1 { n++; name[n] = $1; l[n] = $2; t[n] = $3; r[n] = $2 + $4; b[n] = $3 + $5 }
    END {
      for (i = 1; i <= n; i++)
        for (j = i + 1; j <= n; j++) {
          w = (r[i] < r[j] ? r[i] : r[j]) - (l[i] > l[j] ? l[i] : l[j])
          h = (b[i] < b[j] ? b[i] : b[j]) - (t[i] > t[j] ? t[i] : t[j])
          if (w > slack && h > slack) print (name[i] < name[j] ? name[i] "+" name[j] : name[j] "+" name[i])
        }
    }' "$1" | sort
}

# sticking_out CONTROLS W H: the visible controls not wholly inside a
# window of W x H, one a line.
sticking_out() {
  awk -v W="$2" -v H="$3" '$6 == 1 && ($2 < 0 || $3 < 0 || $2 + $4 > W || $3 + $5 > H) { print $1 }' "$1" | sort
}

# permille_over LEVELS OUTSIDE: per mille of OUTSIDE pixels of the
# difference picture on stdin, masked by outside-controls.png, that exceed LEVELS.
permille_over() {
  convert - "$work/outside-controls.png" -compose multiply -composite -depth 8 \
    -format %c histogram:info:- |
    awk -v levels="$1" -v outside="$2" '
      # "count: (level,level,level) #hex gray(level)"
      { count = $1 + 0; sub(/^[^(]*\(/, ""); if ($0 + 0 > levels) n += count }
      # No histogram (a picture that could not be read) counts as all differing.
      END { printf "%d\n", NR && outside ? 1000 * n / outside : 1000 }'
}

# differing_permille SHOT PICTURE CONTROLS: "BRIGHTNESS CHANNEL", per mille
# of the pixels outside the visible controls where the shot and the picture
# differ in brightness by more than page_luma levels, and where they differ
# in some channel by more than page_channel levels.
differing_permille() {
  local size draw=() _ x y w h visible outside
  size=$(identify -format '%wx%h' "$1")
  while read -r _ x y w h visible; do
    [ "$visible" = 1 ] && draw+=(-draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))")
  done <"$3"
  convert -size "$size" xc:white -fill black "${draw[@]}" "$work/outside-controls.png"
  outside=$(convert "$work/outside-controls.png" -format '%[fx:round(mean*w*h)]' info:)
  echo "$(convert \( "$1" -colorspace Gray \) \( "$2" -colorspace Gray \) -compose difference \
    -composite png:- | permille_over $page_luma "$outside")" \
    "$(convert "$1" "$2" -compose difference -composite -separate -evaluate-sequence max \
      png:- | permille_over $page_channel "$outside")"
}

# look_at_page N: the page's controls as the program lays them out and its
# shot, checked against the run at 96.
look_at_page() {
  local page=$1 said
  sleep 0.7
  said=$(driver controls)
  grep -E '^[A-Za-z0-9]+ -?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+ [01]$' <<<"$said" >"$out/controls-$page.txt"
  [ -s "$out/controls-$page.txt" ] || { fail "$dpi: page $page: no controls listed: $said"; return; }
  shoot "step$page"
  overlapping "$out/controls-$page.txt" "$dpi" >"$out/overlapping-$page.txt"
  sticking_out "$out/controls-$page.txt" "$mw" "$mh" >"$out/sticking-out-$page.txt"
  if [ "$dpi" = 96 ]; then
    [ -s "$out/sticking-out-$page.txt" ] &&
      echo "note: at 96 on page $page these reach past the window: $(tr '\n' ' ' <"$out/sticking-out-$page.txt")"
  else
    compare_layout "$page"
  fi
  compare_background "$page"
}

# compare_layout N: each control where its 96-DPI self scales to (the drive
# box's height apart), and the same overlaps and the same controls past the
# window's edge as at 96.
compare_layout() {
  local page=$1 off
  # The first few of what is wrong, and how many more.
  off=$(awk -v dpi="$dpi" '
    function md(v,  n) { n = v * dpi; return n >= 0 ? int((n + 48) / 96) : -int((-n + 48) / 96) }
    function far(a, b) { return a - b > 1 || b - a > 1 }
    function wrong(what) { if (++n <= 4) said = said (n > 1 ? "; " : "") what }
    FNR == NR { want[$1] = md($2) " " md($3) " " md($4) " " md($5); shown[$1] = $6; next }
    { seen[$1] = 1 }
    !($1 in want) { wrong($1 " is not there at 96"); next }
    {
      split(want[$1], e, " ")
      # The closed drive box is as tall as the system makes it for its font,
      # with a frame Wine does not scale (22 at 96, 36 at 192): its entry is
      # checked on its own.
      if ($1 == "DriveBox") e[4] = $5
      if (far($2, e[1]) || far($3, e[2]) || far($4, e[3]) || far($5, e[4]))
        wrong(sprintf("%s at %d,%d %dx%d, not %d,%d %dx%d", $1, $2, $3, $4, $5, e[1], e[2], e[3], e[4]))
      if ($6 != shown[$1]) wrong($1 ($6 ? " shows, hidden at 96" : " is hidden, shown at 96"))
    }
    END {
      for (name in want) if (!(name in seen)) wrong(name " is missing")
      if (n > 4) said = said sprintf("; and %d more", n - 4)
      print said
    }
  ' "$reference/controls-$page.txt" "$out/controls-$page.txt")
  [ -z "$off" ] && pass "$dpi: page $page: every control is its 96-DPI rectangle scaled" ||
    fail "$dpi: page $page: $off"
  local more fewer
  more=$(comm -13 "$reference/overlapping-$page.txt" "$out/overlapping-$page.txt" | tr '\n' ' ')
  fewer=$(comm -23 "$reference/overlapping-$page.txt" "$out/overlapping-$page.txt" | tr '\n' ' ')
  [ -z "$more$fewer" ] && pass "$dpi: page $page: the controls overlap as at 96" ||
    fail "$dpi: page $page: overlapping, not at 96: ${more:-none}; at 96 only: ${fewer:-none}"
  more=$(comm -13 "$reference/sticking-out-$page.txt" "$out/sticking-out-$page.txt" | tr '\n' ' ')
  [ -z "$more" ] && pass "$dpi: page $page: the controls lie inside the window" ||
    fail "$dpi: page $page: past the window's edge: $more"
}

# compare_background N: outside the controls, the page is its picture for
# this scale; the 96-DPI picture stretched to this scale must not pass for it.
compare_background() {
  local page=$1 picture
  picture="$root/assets/step$page.jpg"
  [ "$dpi" = 96 ] || picture="$root/assets/$((dpi * 100 / 96))/step$page.jpg"
  if [ ! -f "$picture" ]; then
    fail "$dpi: page $page: there is no picture for this scale: ${picture#"$root/"}"
    return
  fi
  local size
  size=$(identify -format '%wx%h' "$picture")
  [ "$size" = "${mw}x${mh}" ] ||
    { fail "$dpi: page $page: ${picture#"$root/"} is $size, the window ${mw}x${mh}"; return; }
  local luma channel
  read -r luma channel < <(differing_permille "$out/step$page.png" "$picture" "$out/controls-$page.txt")
  [ "$luma" -le $page_permille ] && [ "$channel" -le $page_permille ] &&
    pass "$dpi: page $page shows ${picture#"$root/"} outside its controls ($luma and $channel per mille differ)" ||
    fail "$dpi: page $page differs from ${picture#"$root/"} outside its controls: $luma per mille in brightness, $channel in colour ($out/step$page.png)"
  [ "$dpi" = 96 ] && return
  # The larger of its two measures, for the filter that comes closest.
  local filter least=1000
  for filter in Mitchell Point; do
    convert "$root/assets/step$page.jpg" -filter $filter -resize "${size}!" "$work/stretched.png"
    read -r luma channel < <(differing_permille "$work/stretched.png" "$picture" "$out/controls-$page.txt")
    [ "$luma" -gt "$channel" ] || luma=$channel
    [ "$luma" -lt "$least" ] && least=$luma
  done
  [ "$least" -gt $page_permille ] &&
    pass "$dpi: page $page: the 96-DPI picture stretched would not pass (it differs on $least per mille)" ||
    fail "$dpi: page $page: the 96-DPI picture stretched passes for ${picture#"$root/"} (it differs on $least per mille)"
}

# ink_span SHOT X Y W H: "first last", the columns of the rectangle that hold
# ink: a pixel far (a third of the range in some channel) from the
# rectangle's most common colour, its background.
ink_span() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 txt:- | awk -F'[(),: ]+' '
    NR > 1 { x[NR] = $1; c[NR] = $3 " " $4 " " $5; count[c[NR]]++ }
    END {
      for (k in count) if (count[k] > most) { most = count[k]; background = k }
      split(background, bg, " ")
      first = last = -1
      for (i = 2; i <= NR; i++) {
        split(c[i], p, " ")
        for (j = 1; j <= 3; j++)
          if (p[j] - bg[j] > 85 || bg[j] - p[j] > 85) {
            if (first < 0 || x[i] < first) first = x[i]
            if (x[i] > last) last = x[i]
          }
      }
      print first, last
    }'
}

# drive_box_entry: the chosen drive's entry is drawn in the box's field, left
# of the arrow: at 96 noted, with the room left after it; at another scale as
# wide as at 96 scaled (within a tenth) and with at least half the room left
# at 96, scaled. An entry cut at the arrow ("Z: （硬盘") loses the room and
# part of its width even where the cut falls between two characters.
drive_box_entry() {
  local said field arrow text fx fy fw fh first last width room
  said=$(driver drive-box)
  { read -r field && read -r arrow && read -r text; } <<<"$said"
  if ! is_rect "${field:-}" || ! is_rect "${arrow:-}"; then
    fail "$dpi: the drive box's layout: $said"
    return
  fi
  read -r fx fy fw fh <<<"$field"
  read -r first last < <(ink_span "$out/step1.png" $((fx - mx)) $((fy - my)) "$fw" "$fh")
  if [ "$first" -lt 0 ]; then
    fail "$dpi: the drive box's field ($field) shows no text ($out/step1.png)"
    return
  fi
  width=$((last - first + 1)) room=$((fw - 1 - last))
  if [ "$dpi" = 96 ]; then
    echo "$text|$width|$room" >"$reference/drive-box.txt"
    [ "$room" -ge 1 ] && pass "96: the drive box shows '$text' ${width} px wide, $room px left before the arrow" ||
      fail "96: the drive box's entry '$text' runs into the arrow: the other scales have no measure"
    return
  fi
  local text96 width96 room96
  IFS='|' read -r text96 width96 room96 <"$reference/drive-box.txt"
  [ "$text" = "$text96" ] || { fail "$dpi: the drive box shows '$text', at 96 '$text96'"; return; }
  local want
  want=$(muldiv "$width96" "$dpi")
  [ $((10 * width)) -ge $((9 * want)) ] && [ $((10 * width)) -le $((11 * want)) ] &&
    pass "$dpi: the drive box's entry is drawn $width px wide (${width96} at 96)" ||
    fail "$dpi: the drive box's entry is drawn $width px wide, not about $want (${width96} at 96): its font is not scaled, or it is cut"
  [ $((2 * room)) -ge "$(muldiv "$room96" "$dpi")" ] &&
    pass "$dpi: the drive box's entry is whole, $room px left before the arrow" ||
    fail "$dpi: the drive box's entry '$text' is cut at the arrow: $room px left before it, $room96 at 96 ($out/step1.png)"
}

# wait_page N: the page of step N shows within 15 s.
wait_page() {
  local until=$((SECONDS + 15))
  while [ $SECONDS -lt $until ]; do
    [ "$(driver page)" = "$1" ] && return 0
    sleep 0.2
  done
  return 1
}

# turn_to N: the real pointer clicks the middle of step button N where it
# belongs at this scale (its 96-DPI rectangle scaled), and the page turns;
# where it does not, the driver presses the button, so that the page can be
# looked at all the same.
turn_to() {
  local x y w h
  read -r x y w h < <(expected "Step$1Button" 1)
  xdotool mousemove $((mx + x + w / 2)) $((my + y + h / 2)) click 1
  xdotool mousemove 0 0
  if wait_page "$1"; then
    pass "$dpi: a click at the middle of 第$1步 ($((x + w / 2)),$((y + h / 2))) turns to its page"
  else
    fail "$dpi: a click at the middle of 第$1步 ($((x + w / 2)),$((y + h / 2))) leaves page $(driver page) showing"
    driver step "$1" >/dev/null &
    pressing=$!
  fi
}

# The run at one scale.
run_at() {
  dpi=$1 out="$shots/$1" pressing=
  export VANTREL_DPI=$dpi
  mkdir -p "$out"
  lay_out_program "$work/$dpi" 'Alpha 轻松,益智,0,0,0,0' 'Bravo 吃力,竞技,9999999,0,0,0' \
    'Charlie 无法,射击,0,0,9999999,0'
  start_program "$work/$dpi"
  wait_rect splash wait-form 30
  local said
  said=$(driver dpi)
  if [ "$said" = "$dpi $dpi" ]; then
    pass "$dpi: programs get $dpi DPI (the system's, the screen's)"
  else
    fail "$dpi: programs get '$said' (the system's, the screen's), not $dpi"
    wait_main
    close_program
    return
  fi
  window_size splash "${splash[2]}" "${splash[3]}"
  wait_main
  window_size "main window" "$mw" "$mh"
  # Off the window: a button under the pointer would show its hover face.
  xdotool mousemove 0 0
  driver search Alpha >/dev/null || fail "$dpi: searching Alpha"
  look_at_page 1
  drive_box_entry

  pressing=
  # Watched from before the click: on a busy machine the page's own checks
  # can take longer than the scanning window's three seconds.
  driver wait-form 20 >"$work/$dpi-scanning-window" &
  local watching=$!
  turn_to 2
  wait "$watching"
  said=$(cat "$work/$dpi-scanning-window")
  if is_rect "$said"; then
    read -r _ _ w h _ <<<"$said"
    window_size "scanning window" "$w" "$h"
  else
    fail "$dpi: no scanning window showed: $said"
  fi
  driver wait-text OsInfoLabel 60 >/dev/null || fail "$dpi: the detection wrote no last line"
  # The scanning window stays its three seconds.
  local until=$((SECONDS + 20))
  while driver wait-form 0 >/dev/null && [ $SECONDS -lt $until ]; do sleep 0.3; done
  [ -z "$pressing" ] || wait "$pressing"
  look_at_page 2
  pressing=
  turn_to 3
  [ -z "$pressing" ] || wait "$pressing"
  look_at_page 3
  pressing=
  turn_to 1
  [ -z "$pressing" ] || wait "$pressing"
  close_program
}

for scale in "${scales[@]}"; do
  run_at "$scale"
done
unset VANTREL_DPI
echo "screenshots: $shots"
report
