#!/usr/bin/env bash
# Draws the main window's pictures into resources/ (or into the directory given as the only argument).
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

# Banner: the ground and its rule are computed exactly, the lettering is set over them with a light
# edge below it so that it looks pressed into the band.
python3 "$here/pictures.py" banner "$tmp/banner.ppm"
title='ТРУБНЫЙ КАЛЬКУЛЯТОР'
convert "$tmp/banner.ppm" -font "$font" -pointsize 13 -kerning 0.6 \
    -fill 'rgb(246,247,248)' -annotate +11+19 "$title" \
    -fill 'rgb(112,114,120)' -annotate +10+18 "$title" \
    "${jpeg[@]}" "$out/title.jpg"

# Logo: the name in small capitals along the top, under it a red ring for "О" with a black "М" set into
# it; a halo of ground colour around the "М" makes the two letters interlock.
convert -size 69x51 "xc:$window" -font "$font" \
    -pointsize 9 -kerning 0.7 -fill 'rgb(38,38,42)' -gravity north -annotate +0+1 'ОМРЕЛИТ' +gravity \
    -fill none -stroke 'rgb(214,30,28)' -strokewidth 4.5 -draw 'circle 20,33 20,45' \
    -stroke "$window" -strokewidth 3 -fill "$window" -pointsize 36 -annotate +30+46 'М' \
    -stroke none -fill 'rgb(20,20,22)' -annotate +30+46 'М' \
    "${jpeg[@]}" "$out/logo.jpg"

python3 "$here/pictures.py" line "$tmp/line.ppm"
convert "$tmp/line.ppm" "${jpeg[@]}" "$out/line.jpg"

python3 "$here/pictures.py" roll "$out/roll.bmp"
python3 "$here/pictures.py" icon "$out/icon.png" "$out/icon.ico"

# The program reads these with libjpeg and a bitmap reader of its own expectations: refuse to leave
# behind a file that would not pass.
check_jpeg() {
    local file=$1 size=$2 facts
    facts=$(identify -format '%wx%h %[channels] %[jpeg:sampling-factor] %z' "$file")
    [[ $facts == "$size srgb 1x1,1x1,1x1 8" ]] || { echo "make_pictures: $file is $facts" >&2; exit 1; }
    identify -verbose "$file" | grep -q 'Interlace: None' || { echo "make_pictures: $file is progressive" >&2; exit 1; }
}
check_jpeg "$out/title.jpg" 400x28
check_jpeg "$out/logo.jpg" 69x51
check_jpeg "$out/line.jpg" 372x2
[[ $(identify -format '%wx%h %z' "$out/roll.bmp") == '16x16 8' ]] || { echo "make_pictures: roll.bmp" >&2; exit 1; }
[[ $(compare -metric AE "$out/icon.png" "$out/icon.ico" null: 2>&1) == 0 ]] ||
    { echo "make_pictures: icon.ico differs from icon.png" >&2; exit 1; }
