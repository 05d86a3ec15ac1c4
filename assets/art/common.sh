# Shared by the art scripts: fonts, the palette and small drawing helpers.
# Sourced, never run.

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

# A vertical gradient of w x h from one colour to another, as PNG32.
gradient() { convert -size "$1x$2" "gradient:$3-$4" PNG32:"$5"; }

# Draws at four times the size with the given ImageMagick arguments on a
# transparent canvas and scales down, for smooth edges on small pictures.
# supersample W H OUT ARGS...
supersample() {
  local w=$1 h=$2 out=$3
  shift 3
  convert -size "$((w * 4))x$((h * 4))" xc:none "$@" -filter Lanczos -resize "${w}x${h}!" PNG32:"$out"
}
