"""The pictures' files, written by Pillow (with the system's libjpeg-turbo and zlib): JPEG, PNG, the
program file's ICO and bare pixels. The bytes may differ from one release's Pillow to another's;
the pixels they decode to are what compare.py holds to the committed files."""

import math

from PIL import Image

from icon import ICON_SIZES, icon_pixels

# Baseline, full-size chroma, Huffman tables made for the picture.
JPEG_QUALITY = 92


def image_of(pixels, mode):
    height, width = len(pixels), len(pixels[0])
    return Image.frombytes(mode, (width, height), b"".join(bytes(p) for row in pixels for p in row))


def colour_image(pixels):
    """The RGB picture of painted pixels, whose channels may be fractions: halves round up, as
    ImageMagick rounded the painted lettering before."""
    rounded = [[tuple(min(255, max(0, math.floor(c + 0.5))) for c in p) for p in row] for row in pixels]
    return image_of(rounded, "RGB")


def write_jpeg(path, pixels):
    colour_image(pixels).save(path, "JPEG", quality=JPEG_QUALITY, subsampling=0, optimize=True)


def write_png(path, pixels):
    image_of(pixels, "RGBA").save(path, "PNG", optimize=True)


def write_pixels(path, pixels):
    with open(path, "wb") as f:
        f.write(image_of(pixels, "RGBA").tobytes())


def write_ico(path, pixels):
    """The program file's icon at every size of ICON_SIZES, the pixels given for theirs, each drawn
    at its size; Pillow keeps each as PNG, which Windows takes at any size from Vista on."""
    images = [image_of(pixels if size == len(pixels) else icon_pixels(size), "RGBA") for size in ICON_SIZES]
    largest = max(images, key=lambda image: image.width)
    largest.save(path, "ICO", sizes=[image.size for image in images],
                 append_images=[image for image in images if image is not largest])
