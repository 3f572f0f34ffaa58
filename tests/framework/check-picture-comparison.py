#!/usr/bin/python3
"""The comparison of the pictures made with the committed ones (tools/pictures/compare.py) takes
the banner written by another JPEG encoder for the same, and a banner with one letter or one row of
its rule changed for another picture.

Usage: check-picture-comparison.py SOURCE_TREE
"""

import io
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(sys.argv[1], "tools", "pictures"))

import picture_files  # noqa: E402
import window_pictures  # noqa: E402
from compare import compare  # noqa: E402


def with_cjpeg(dct):
    """A JPEG writer of libjpeg-turbo's command line, with the DCT given, at the same quality."""
    def write(path, pixels):
        ppm = io.BytesIO()
        picture_files.colour_image(pixels).save(ppm, "PPM")
        with open(path, "wb") as f:
            subprocess.run(["cjpeg", "-quality", str(picture_files.JPEG_QUALITY), "-sample", "1x1",
                            "-optimize", "-dct", dct], input=ppm.getvalue(), stdout=f, check=True)
    return write


# (what is done, what changes in window_pictures, whether the comparison takes it for the same)
CASES = [
    ("written by cjpeg, slow integer DCT", {"write_jpeg": with_cjpeg("int")}, True),
    ("written by cjpeg, fast integer DCT", {"write_jpeg": with_cjpeg("fast")}, True),
    ("written by cjpeg, floating-point DCT", {"write_jpeg": with_cjpeg("float")}, True),
    ("one letter changed", {"BANNER_NAME": window_pictures.BANNER_NAME[:-1] + "П"}, False),
    ("the lower row of the rule left out", {"BANNER_RULE": window_pictures.BANNER_RULE[:1]}, False),
    ("the rule's rows swapped", {"BANNER_RULE": window_pictures.BANNER_RULE[::-1]}, False),
]


def main():
    kept = os.path.join(sys.argv[1], "resources")
    failures = 0
    with tempfile.TemporaryDirectory() as made:
        for case, changes, same in CASES:
            originals = {name: getattr(window_pictures, name) for name in changes}
            for name, value in changes.items():
                setattr(window_pictures, name, value)
            try:
                for scale, suffix in ((1, ""), (2, "@2x")):
                    shutil.copy(os.path.join(kept, "title%s.jpg" % suffix), made)
                    window_pictures.title(os.path.join(made, "title%s.jpg" % suffix), scale)
            finally:
                for name, value in originals.items():
                    setattr(window_pictures, name, value)
            problems = compare(made, kept)
            # Only the banner is made here; the others are not missed.
            problems = [p for p in problems if not p.endswith("is kept but no longer made")]
            print("%s: %s" % (case, "; ".join(problems) or "the same"))
            if (not problems) != same:
                print("  expected %s" % ("the same" if same else "the banners to differ"))
                failures += 1
            elif not same and len(problems) != 2:
                print("  expected both banners to differ")
                failures += 1
    print("%d passed, %d failed" % (len(CASES) - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
