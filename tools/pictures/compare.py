"""Whether the pictures made again are the committed ones: the same files, the same pixels.

JPEG encoders of the same quality differ in the pixels their files decode to by the way they
compute the DCT: by up to 14 levels of 255 between libjpeg-turbo's fast integer, slow integer and
floating-point ones on these pictures. A letter or a rule of the pictures changed moves pixels by
27 levels or far more (tests/framework/check-picture-comparison.py), so a JPEG picture is the
committed one while no channel of any pixel is more than JPEG_TOLERANCE apart. The other files
are lossless and are held to their pixels exactly.
"""

import os

from PIL import Image

from checks import ico_images

JPEG_TOLERANCE = 16


def pixels(path):
    """What the file shows, in a form that compares: (size, RGB or RGBA bytes), or bare bytes."""
    if path.endswith(".rgba"):
        with open(path, "rb") as f:
            return f.read()
    if path.endswith(".ico"):
        return ico_images(path)
    with Image.open(path) as image:
        return image.size, image.convert("RGB" if image.format == "JPEG" else "RGBA").tobytes()


def furthest_apart(made, kept):
    """How far apart the two JPEG pictures' channels are at most, or None when their sizes differ."""
    a, b = pixels(made), pixels(kept)
    return max(abs(x - y) for x, y in zip(a[1], b[1])) if a[0] == b[0] else None


def difference(made, kept):
    """Why the picture made is not the one kept, or None."""
    if not made.endswith(".jpg"):
        return None if pixels(made) == pixels(kept) else "its pixels differ"
    furthest = furthest_apart(made, kept)
    if furthest is None:
        return "is %dx%d, the committed one %dx%d" % (pixels(made)[0] + pixels(kept)[0])
    if furthest > JPEG_TOLERANCE:
        return "has channels %d apart from the committed one's (at most %d)" % (furthest, JPEG_TOLERANCE)
    return None


def compare(made_folder, kept_folder):
    """The problems, one a line: a picture made that differs from the committed one or is not kept,
    and a committed picture that is no longer made."""
    def pictures(folder):
        return {name for name in os.listdir(folder) if name.endswith((".jpg", ".bmp", ".png", ".ico", ".rgba"))}

    made, kept = pictures(made_folder), pictures(kept_folder)
    problems = ["%s is made but not kept" % name for name in sorted(made - kept)]
    problems += ["%s is kept but no longer made" % name for name in sorted(kept - made)]
    for name in sorted(made & kept):
        problem = difference(os.path.join(made_folder, name), os.path.join(kept_folder, name))
        if problem:
            problems.append("%s %s" % (name, problem))
    return problems
