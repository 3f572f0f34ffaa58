#!/usr/bin/env python3
"""Draws the main window's pictures and the icons for make_pictures.sh.

  pictures.py title SCALE OUT.jpg     banner: grey band with the red rule, the name pressed into it
  pictures.py logo SCALE OUT.jpg      logo: the maker's name over a red ring for "О" with a black "М"
  pictures.py line SCALE OUT.jpg      separator rule
  pictures.py roll SCALE OUT.bmp      toggle arrow, 8-bit BMP with a 63-colour palette
  pictures.py icon SIZE OUT.png [OUT.ico]
                                      window icon, 32-bit with alpha, SIZE pixels square, and at
                                      the window's sizes its bare pixels beside it (OUT.rgba); the
                                      program file's icon at every size
  pictures.py check DIR               refuses pictures in DIR that the program's readers would not take
  pictures.py compare MADE KEPT       whether the pictures in MADE are those in KEPT, pixel for pixel
                                      (a JPEG's within what its encoder may change; see compare.py)

SCALE is 1 for the layout's own pixels, 2 for screens of twice the density: the same picture drawn
from its description, not enlarged.

The pixels are computed by the scripts of this folder, except the letters' coverage: that comes
from ImageMagick 6 or 7, which leaves the glyphs to FreeType, and it has come out the same on every
release the program is built on. ImageMagick's own drawing (circles, strokes, the placing of text
by gravity) has not, so nothing else is taken from it. Pillow writes the files. Nothing depends on
the clock or on the machine, so every run draws the same pixels.
"""

import os
import sys

# Run from the source tree by its tests, which leave the tree as they found it.
sys.dont_write_bytecode = True

from checks import check
from compare import compare, furthest_apart
from icon import WINDOW_ICON_SIZES, icon_pixels
from picture_files import write_ico, write_pixels, write_png
from window_pictures import line, logo, roll, title


def main(argv):
    pictures = {"title": title, "line": line, "logo": logo, "roll": roll}
    if len(argv) == 4 and argv[1] in pictures and argv[2] in ("1", "2"):
        pictures[argv[1]](argv[3], int(argv[2]))
    elif len(argv) in (4, 5) and argv[1] == "icon" and argv[2].isdigit():
        size = int(argv[2])
        pixels = icon_pixels(size)
        write_png(argv[3], pixels)
        if size in WINDOW_ICON_SIZES:
            write_pixels(argv[3][: -len(".png")] + ".rgba", pixels)
        if len(argv) == 5:
            write_ico(argv[4], pixels)
    elif len(argv) == 3 and argv[1] == "check":
        return check(argv[2])
    elif len(argv) == 4 and argv[1] == "compare":
        problems = compare(argv[2], argv[3])
        # What this release's encoder changed, for the log.
        for name in sorted(set(os.listdir(argv[2])) & set(os.listdir(argv[3]))):
            if not name.endswith(".jpg"):
                continue
            furthest = furthest_apart(os.path.join(argv[2], name), os.path.join(argv[3], name))
            print("pictures: %s: channels at most %s apart from the committed picture's" % (name, furthest))
        for problem in problems:
            sys.stderr.write("pictures: %s\n" % problem)
        return 1 if problems else 0
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
