# Small line pictograms for the hardware rows and the scanning picture, drawn
# on an 80x80 grid and scaled down. Sourced.

# pictogram NAME COLOUR SIZE OUT: SIZE in pixels of the picture written, the
# caller's size already at the drawing's scale.
pictogram() {
  local name=$1 colour=$2 size=$3 out=$4 shape
  case $name in
    cpu)
      shape="fill none roundrectangle 20,20 60,60 5,5 fill $colour rectangle 31,31 49,49
             line 30,8 30,18 line 40,8 40,18 line 50,8 50,18 line 30,62 30,72 line 40,62 40,72 line 50,62 50,72
             line 8,30 18,30 line 8,40 18,40 line 8,50 18,50 line 62,30 72,30 line 62,40 72,40 line 62,50 72,50" ;;
    memory)
      shape="fill none roundrectangle 6,22 74,52 4,4 fill $colour rectangle 14,29 26,45 rectangle 34,29 46,45 rectangle 54,29 66,45
             line 14,56 14,64 line 24,56 24,64 line 34,56 34,64 line 46,56 46,64 line 56,56 56,64 line 66,56 66,64" ;;
    video)
      shape="fill none roundrectangle 6,18 66,56 4,4 circle 28,37 28,25 line 66,10 74,10 line 70,10 70,66
             fill $colour circle 28,37 28,32 rectangle 44,28 58,34 rectangle 44,40 58,46 rectangle 16,58 50,64" ;;
    disk)
      shape="fill none roundrectangle 8,18 72,62 6,6 line 8,46 72,46 fill $colour circle 60,54 60,51 rectangle 16,52 42,56" ;;
    sound)
      shape="fill $colour polygon 10,30 24,30 42,14 42,66 24,50 10,50
             fill none arc 30,26 60,54 -55,55 arc 30,14 74,66 -55,55" ;;
    system)
      shape="fill none roundrectangle 6,10 74,56 5,5 line 40,58 40,66 line 24,70 56,70 fill $colour rectangle 14,18 66,48" ;;
    magnifier)
      shape="fill none circle 34,34 34,12 line 50,50 70,70" ;;
  esac
  convert -size 320x320 xc:none -stroke "$colour" -strokewidth 6 -fill none \
    -draw "scale 4,4 stroke-linecap round stroke-linejoin round $shape" \
    -filter Lanczos -resize "${size}x${size}" PNG32:"$out"
}
