# The three verdict icons, 128x128 at 96 DPI, transparent outside their
# shapes: they are blended over the step-three page. Drawn at 512x512 and
# scaled down to the icon's size at the drawing's scale (common.sh). Sourced.

# masked_gradient TOP BOTTOM MASK-DRAW OUT: a 512x512 vertical gradient kept
# where the white drawing of the mask is.
masked_gradient() {
  convert -size 512x512 "gradient:$1-$2" \
    \( -size 512x512 xc:black -fill white -draw "$3" \) \
    -alpha off -compose CopyOpacity -composite PNG32:"$4"
}

# A white crescent over the upper part of a shape, for a little depth.
gloss() {
  convert -size 512x512 xc:none -fill '#ffffff30' -draw "ellipse 256,150 190,110 0,360" PNG32:"$1"
}

draw_verdict_icons() {
  local tmp
  tmp=$(mktemp -d)
  gloss "$tmp/gloss.png"

  # Prohibition: a red ring and bar over a white disc.
  local bar="polygon 366,414 414,366 146,98 98,146"
  masked_gradient '#ff6a5c' '#c0121c' "circle 256,256 256,12 fill black circle 256,256 256,82 fill white $bar" \
    "$tmp/ring.png"
  convert -size 512x512 xc:none -fill white -draw "circle 256,256 256,76" \
    "$tmp/ring.png" -composite \
    \( "$tmp/gloss.png" "$tmp/ring.png" -compose DstIn -composite \) -compose Over -composite \
    -filter Lanczos -resize "$(dims 128 128)" PNG32:cannot-run.png

  # Warning: a rounded yellow triangle with a dark exclamation mark.
  local tri="stroke white stroke-width 56 stroke-linejoin round polygon 256,64 466,430 46,430"
  masked_gradient '#ffe45c' '#f29d00' "$tri" "$tmp/tri.png"
  convert "$tmp/tri.png" \
    -fill none -stroke '#c77a00' -strokewidth 8 \
    -draw "stroke-linejoin round polygon 256,34 492,446 20,446" \
    -stroke '#2b2000' -strokewidth 50 -draw "stroke-linecap round line 256,190 256,318" \
    -stroke none -fill '#2b2000' -draw "circle 256,390 256,360" \
    -filter Lanczos -resize "$(dims 128 128)" PNG32:may-not-run.png

  # Success: a green disc with a white tick.
  masked_gradient '#52e086' '#11873b' "circle 256,256 256,12" "$tmp/disc.png"
  convert "$tmp/disc.png" \
    \( "$tmp/gloss.png" \( -size 512x512 xc:none -fill white -draw "circle 256,256 256,12" \) \
       -compose DstIn -composite \) -compose Over -composite \
    -fill none -stroke white -strokewidth 58 \
    -draw "stroke-linecap round stroke-linejoin round polyline 146,266 224,344 372,186" \
    -filter Lanczos -resize "$(dims 128 128)" PNG32:runs-smoothly.png
  rm -rf "$tmp"
}
