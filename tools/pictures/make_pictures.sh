#!/usr/bin/env bash
# Draws the main window's pictures and the icons into resources/ (or into the directory given as the only argument).
# Needs ImageMagick 6 (convert, identify, compare), Python 3 and the DejaVu fonts (fonts-dejavu-core).
# A second run writes the same bytes, so the files can be kept in the tree and checked by diff.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=${1:-$here/../../resources}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
window='rgb(213,214,217)'

for tool in convert identify compare python3; do
    command -v "$tool" >/dev/null || { echo "make_pictures: $tool is missing" >&2; exit 1; }
done
[[ -r $font ]] || { echo "make_pictures: $font is missing (fonts-dejavu-core)" >&2; exit 1; }
mkdir -p "$out"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# libjpeg is asked for three components even where a picture is nearly grey, and for one scan; full
# chroma keeps the thin red rules from bleeding into the grey.
jpeg=(-strip -type TrueColor -colorspace sRGB -interlace none -sampling-factor 1x1 -quality 92
    -define jpeg:optimize-coding=true +set date:create +set date:modify)

# Each picture at the layout's size and at twice it ("@2x", for screens of twice the density), drawn
# from the same description at each size rather than enlarged. Lengths below are in layout pixels.
at() { awk -v a="$1" -v s="$scale" 'BEGIN { print a * s }'; }
for scale in 1 2; do
    suffix=$([[ $scale == 1 ]] || echo "@${scale}x")

    # Banner: the ground and its rule are computed exactly, the lettering is set over them with a
    # light edge below it so that it looks pressed into the band.
    python3 "$here/pictures.py" banner "$scale" "$tmp/banner.ppm"
    title='ТРУБНЫЙ КАЛЬКУЛЯТОР'
    convert "$tmp/banner.ppm" -font "$font" -pointsize "$(at 13)" -kerning "$(at 0.6)" \
        -fill 'rgb(246,247,248)' -annotate "+$(at 11)+$(at 19)" "$title" \
        -fill 'rgb(112,114,120)' -annotate "+$(at 10)+$(at 18)" "$title" \
        "${jpeg[@]}" "$out/title$suffix.jpg"

    # Logo: the name in small capitals along the top, under it a red ring for "О" with a black "М"
    # set into it; a halo of ground colour around the "М" makes the two letters interlock. The ring
    # is computed, since ImageMagick's own circles have moved between Debian's security updates.
    python3 "$here/pictures.py" logo "$scale" "$tmp/logo.ppm"
    convert "$tmp/logo.ppm" -font "$font" \
        -pointsize "$(at 9)" -kerning "$(at 0.7)" -fill 'rgb(38,38,42)' -gravity north \
        -annotate "+0+$(at 1)" 'ОМРЕЛИТ' +gravity \
        -stroke "$window" -strokewidth "$(at 3)" -fill "$window" -pointsize "$(at 36)" \
        -annotate "+$(at 30)+$(at 46)" 'М' \
        -stroke none -fill 'rgb(20,20,22)' -annotate "+$(at 30)+$(at 46)" 'М' \
        "${jpeg[@]}" "$out/logo$suffix.jpg"

    python3 "$here/pictures.py" line "$scale" "$tmp/line.ppm"
    convert "$tmp/line.ppm" "${jpeg[@]}" "$out/line$suffix.jpg"

    python3 "$here/pictures.py" roll "$scale" "$out/roll$suffix.bmp"
done

# The window's and the desktop's icon at the sizes that desktops ask for; the 32-pixel one is also
# the program file's icon on Windows.
for size in 16 24 48 64 128 256; do
    python3 "$here/pictures.py" icon "$size" "$out/icon-$size.png" &
done
python3 "$here/pictures.py" icon 32 "$out/icon-32.png" "$out/icon.ico"
wait

# The program reads these with libjpeg and a bitmap reader of its own expectations: refuse to leave
# behind a file that would not pass.
check_jpeg() {
    local file=$1 size=$2 facts
    facts=$(identify -format '%wx%h %[channels] %[jpeg:sampling-factor] %z' "$file")
    [[ $facts == "$size srgb 1x1,1x1,1x1 8" ]] || { echo "make_pictures: $file is $facts" >&2; exit 1; }
    identify -verbose "$file" | grep -q 'Interlace: None' || { echo "make_pictures: $file is progressive" >&2; exit 1; }
}
for scale in 1 2; do
    suffix=$([[ $scale == 1 ]] || echo "@${scale}x")
    check_jpeg "$out/title$suffix.jpg" "$(at 400)x$(at 28)"
    check_jpeg "$out/logo$suffix.jpg" "$(at 69)x$(at 51)"
    check_jpeg "$out/line$suffix.jpg" "$(at 372)x$(at 2)"
    [[ $(identify -format '%wx%h %z' "$out/roll$suffix.bmp") == "$(at 16)x$(at 16) 8" ]] ||
        { echo "make_pictures: roll$suffix.bmp" >&2; exit 1; }
done
for size in 16 24 32 48 64 128 256; do
    [[ $(identify -format '%wx%h %A' "$out/icon-$size.png") == "${size}x${size} "@(True|Blend) ]] ||
        { echo "make_pictures: icon-$size.png" >&2; exit 1; }
done
[[ $(compare -metric AE "$out/icon-32.png" "$out/icon.ico" null: 2>&1) == 0 ]] ||
    { echo "make_pictures: icon.ico differs from icon.png" >&2; exit 1; }
