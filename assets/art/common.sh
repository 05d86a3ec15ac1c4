# Shared by the art scripts: fonts, the palette, the drawing's scale and
# small drawing helpers. Sourced, never run.

# CJK faces by their ImageMagick names; Noto brings a real bold weight.
font_regular=Noto-Sans-CJK-SC
font_bold=Noto-Sans-CJK-SC-Bold
# What the program itself draws its labels with under Wine (宋体 is replaced
# by it), so the mock-ups show the texts as they will look.
font_label=WenQuanYi-Micro-Hei

require_fonts() {
  local have
  have=$(convert -list font | sed -n 's/^ *Font: //p')
  for f in "$font_regular" "$font_bold" "$font_label"; do
    if ! grep -qx "$f" <<<"$have"; then
      echo "make-art: font $f is missing; install fonts-noto-cjk and fonts-wqy-microhei" >&2
      exit 1
    fi
  done
}

# Palette: a deep navy body, a bright blue accent, light text.
ink_deep='#08111f'
ink_body='#0d1a2e'
ink_panel='#132440'
ink_line='#2b4a76'
ink_line_soft='#1e3658'
accent='#2aa8ff'
accent_dark='#1565d8'
text_light='#eaf2ff'
text_muted='#8ea7c8'
# Fields behind text drawn by the program. Red text on a field reaches a
# contrast of 4.5 only when the field is all but black, so the result and
# verdict fields are; the black information texts get near-white fields.
field_dark='#04070d'
field_light='#f5f9fe'

# The scale the pictures are drawn for, in percent of 96 DPI: 100, 125, 150
# or 200. make-art.sh sets it for each set it draws.
art_pct=${art_pct:-100}

# px V: the 96-DPI number V at the drawing's scale, rounded as the program
# scales its layout, MulDiv(V, percent, 100): to the nearest, halves away
# from zero. The program scales each x, y, width and height on its own, so a
# picture's edge that meets a control is written the same way, as px of the
# control's x plus px of its width, never px of their sum.
px() {
  if [ "$1" -lt 0 ]; then
    echo $((-((-$1 * art_pct * 2 + 100) / 200)))
  else
    echo $((($1 * art_pct * 2 + 100) / 200))
  fi
}

# pt SIZE: a font's point size at the drawing's scale, exact rather than
# rounded: a text then keeps its length in proportion to the picture, and
# stays inside the field or card it was fitted to at 96 DPI.
pt() {
  local n=$(($1 * art_pct))
  if [ $((n % 10)) != 0 ]; then
    printf '%d.%02d\n' $((n / 100)) $((n % 100))
  elif [ $((n % 100)) != 0 ]; then
    echo "$((n / 100)).$((n % 100 / 10))"
  else
    echo $((n / 100))
  fi
}

# box X0 Y0 X1 Y1: the corners of a filled shape that covers the pixels X0..X1
# and Y0..Y1 at 96 DPI, as "x0,y0 x1,y1" at the drawing's scale. Both edges of
# the span are scaled, so shapes that meet at 96 DPI meet at every scale.
box() {
  echo "$(px "$1"),$(px "$2") $(($(px $(($3 + 1))) - 1)),$(($(px $(($4 + 1))) - 1))"
}

# ring X0 Y0 X1 Y1 [OUT]: the path of an outline of one 96-DPI pixel, drawn
# px 1 wide, whose outer edge is the box X0..X1, Y0..Y1 grown by OUT line
# widths. A stroke is centred on its path, so the path runs half a line in
# from the edge: the line then covers whole pixels and stays crisp.
ring() {
  local w grow b x0 y0 x1 y1
  w=$(px 1) grow=${5:-0}
  read -r x0 y0 x1 y1 <<<"$(box "$1" "$2" "$3" "$4" | tr ', ' '  ')"
  b=$((w * grow))
  echo "$(half $((2 * (x0 - b) + w - 1))),$(half $((2 * (y0 - b) + w - 1)))" \
    "$(half $((2 * (x1 + b) - w + 1))),$(half $((2 * (y1 + b) - w + 1)))"
}

# offset X Y: "+x+y" at the drawing's scale, for -geometry and -annotate; a
# negative number brings its own sign.
offset() {
  local x y
  x=$(px "$1") y=$(px "$2")
  [ "$x" -lt 0 ] || x=+$x
  [ "$y" -lt 0 ] || y=+$y
  echo "$x$y"
}

# dims W H: "WxH" at the drawing's scale, for -size and -resize.
dims() { echo "$(px "$1")x$(px "$2")"; }

# half N: N / 2, exactly, for drawing coordinates.
half() {
  if [ $(($1 % 2)) = 0 ]; then echo $(($1 / 2)); else
    local n=$1 sign=
    [ "$n" -lt 0 ] && sign=- n=$((-n))
    echo "$sign$((n / 2)).5"
  fi
}

# The JPEG pictures' colour sampling: full at 96 DPI, 125% and 150%; at 200%
# one colour sample for each two by two pixels, which is one a 96-DPI pixel,
# as fine as the 96-DPI picture's colour and a fifth smaller.
jpeg_sampling() { [ "$art_pct" -ge 200 ] && echo 2x2 || echo 1x1; }

# A vertical gradient of w x h from one colour to another, as PNG32.
gradient() { convert -size "$1x$2" "gradient:$3-$4" PNG32:"$5"; }

# Draws at four times the size with the given ImageMagick arguments on a
# transparent canvas and scales down, for smooth edges on small pictures. W and
# H are the 96-DPI size; the canvas is four times the scaled size, so the
# arguments' coordinates are those of a 4 x W by 4 x H canvas passed through px,
# and its far edges are 4 x px W - 1 and 4 x px H - 1.
# supersample W H OUT ARGS...
supersample() {
  local w h out=$3
  w=$(px "$1") h=$(px "$2")
  shift 3
  supersample_px "$w" "$h" "$out" "$@"
}
# The same, of a size already scaled.
supersample_px() {
  local w=$1 h=$2 out=$3
  shift 3
  convert -size "$((w * 4))x$((h * 4))" xc:none "$@" -filter Lanczos -resize "${w}x${h}!" PNG32:"$out"
}
# span X W: the scaled width of what lies from X to X + W at 96 DPI; the
# program scales a control's edges, not its size.
span() { echo $(($(px $(($1 + $2))) - $(px "$1"))); }
