#!/usr/bin/env bash
# Draws the main window's pictures and the icons into resources/ (or into the directory given as the only argument).
# Needs Debian's Python 3 with its Pillow (python3-pil), which writes the files, the DejaVu fonts
# (fonts-dejavu-core) and ImageMagick 6 or 7, which is asked only for the letters' coverage (see
# pictures.py). A second run draws the same pixels on any of the releases the program is built on;
# the JPEG files' bytes may differ with the release's encoder, so the committed files are checked by
# their pixels (pictures.py compare).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=${1:-$here/../../resources}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

# Debian's own Python, which Debian's Pillow serves, whatever else is first on the PATH.
python=/usr/bin/python3
"$python" -c 'import PIL' 2>/dev/null || { echo "make_pictures: $python with Pillow (python3-pil) is missing" >&2; exit 1; }
command -v magick >/dev/null || command -v convert >/dev/null ||
    { echo "make_pictures: ImageMagick is missing" >&2; exit 1; }
[[ -r $font ]] || { echo "make_pictures: $font is missing (fonts-dejavu-core)" >&2; exit 1; }
mkdir -p "$out"

# Each picture at the layout's size and at twice it ("@2x", for screens of twice the density), drawn
# from the same description at each size rather than enlarged.
pids=()
for scale in 1 2; do
    suffix=$([[ $scale == 1 ]] || echo "@${scale}x")
    for picture in title:jpg logo:jpg line:jpg roll:bmp; do
        "$python" "$here/pictures.py" "${picture%:*}" "$scale" "$out/${picture%:*}$suffix.${picture#*:}" &
        pids+=($!)
    done
done
# The window's and the desktop's icon at the sizes that desktops ask for, and the program file's icon
# on Windows at all of them; the window carries its own sizes as bare pixels too.
for size in 16 24 48 64 128 256; do
    "$python" "$here/pictures.py" icon "$size" "$out/icon-$size.png" &
    pids+=($!)
done
"$python" "$here/pictures.py" icon 32 "$out/icon-32.png" "$out/icon.ico"
for pid in "${pids[@]}"; do
    wait "$pid"
done

# The program reads these with libjpeg and a bitmap reader of its own expectations: refuse to leave
# behind a file that would not pass.
"$python" "$here/pictures.py" check "$out" ||
    { echo "make_pictures: $out holds pictures that the program would not read" >&2; exit 1; }
