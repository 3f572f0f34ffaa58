"""The main window's pictures: the banner, the logo, the separator rule and the toggle arrow."""

import math
import struct

from canvas import WINDOW, coverage, ink, lerp, lettering, paint, raster, smoothstep, spread, to_bytes
from picture_files import write_jpeg

# Layout pixels; check() holds the files to them.
TITLE_SIZE, LOGO_SIZE, LINE_SIZE, ROLL_SIZE = (400, 28), (69, 51), (372, 2), (16, 16)
# The banner's name, and its red rule: two rows, lighter over darker, so that the thin rule still
# reads as red after JPEG smears it.
BANNER_NAME = "ТРУБНЫЙ КАЛЬКУЛЯТОР"
BANNER_RULE = ((222, 44, 36), (196, 26, 24))


def title(path, scale):
    width, height = TITLE_SIZE
    left, right = (229, 230, 232), WINDOW
    rule = {height - len(BANNER_RULE) + row: colour for row, colour in enumerate(BANNER_RULE)}

    def pixel(x, y):
        # x and y in the layout's pixels; at scale 1 exactly the integers of the 1x picture.
        ground = lerp(left, right, x / (width - 1))
        if y not in rule:
            return ground
        strength = 1.0 - smoothstep((x - 24) / (176 - 24))
        return lerp(ground, rule[y], strength)

    image = raster(width * scale, height * scale,
                   lambda x, y: pixel((x + 0.5) / scale - 0.5, y // scale))

    # The name in dark grey over a light copy one pixel lower right, so that it looks pressed in.
    def name(x, y):
        return lettering(width * scale, height * scale, BANNER_NAME, 13 * scale,
                         (x * scale, y * scale), kerning=0.6 * scale)

    paint(image, name(11, 19), (246, 247, 248))
    paint(image, name(10, 18), (112, 114, 120))
    write_jpeg(path, image)


def line(path, scale):
    width = LINE_SIZE[0]
    rows = [(255, 190, 196), (141, 59, 65)]
    even = width // 2

    def pixel(x, y):
        t = max(0, x - (even - 1)) / (width - even)
        return lerp(rows[y], WINDOW, t)

    image = raster(width * scale, 2 * scale, lambda x, y: pixel((x + 0.5) / scale - 0.5, y // scale))
    write_jpeg(path, image)


def logo(path, scale):
    width, height = LOGO_SIZE
    red = (214, 30, 28)
    # The ring's middle line has radius 12 around (20, 33), the ring is 4.5 wide; as in ImageMagick's
    # drawing, a pixel's centre is at whole coordinates.
    centre, inner, outer = (20.0, 33.0), 12.0 - 2.25, 12.0 + 2.25

    def in_ring(px, py):
        d = math.hypot(px / scale - 0.5 / scale - centre[0], py / scale - 0.5 / scale - centre[1])
        return inner <= d <= outer

    size = (width * scale, height * scale)
    image = raster(*size, lambda x, y: lerp(WINDOW, red, coverage(in_ring, x, y, 16)))

    # The name along the top, its ink centred (an odd pixel of room goes to the left) and 3 pixels
    # down; placed by its ink, since ImageMagick's own centring has moved by a pixel between versions.
    def name(at):
        return lettering(*size, "ОМРЕЛИТ", 9 * scale, at, kerning=0.7 * scale)

    trial = (4 * scale, 20 * scale)
    left, top, right, _ = ink(name(trial))
    spare = size[0] - (right - left + 1)
    at = (trial[0] + (spare + 1) // 2 - left, trial[1] + 3 * scale - top)
    paint(image, name(at), (38, 38, 42))
    # A halo of ground around the "М" cuts the ring where the letter crosses it, so the two interlock.
    letter = lettering(*size, "М", 36 * scale, (30 * scale, 46 * scale))
    paint(image, spread(letter, 1.25 * scale), WINDOW)
    paint(image, letter, (20, 20, 22))
    write_jpeg(path, image)


def roll(path, scale):
    size = ROLL_SIZE[0] * scale
    red, white = (218, 37, 29), (255, 255, 255)
    shades = 63

    def arrow(px, py):
        px, py = px / scale, py / scale
        shaft = 6.0 <= px <= 10.0 and 2.5 <= py <= 8.0
        # Head: apex at (8, 13.5), base from x 2.5 to 13.5 at y 7.5.
        head = 7.5 <= py <= 13.5 and abs(px - 8.0) <= (13.5 - py) * 5.5 / 6.0
        return shaft or head

    palette = [to_bytes(lerp(red, white, i / (shades - 1))) for i in range(shades)]
    index = [[int(round(coverage(arrow, x, y) * (shades - 1))) for x in range(size)] for y in range(size)]

    # Bottom-up; rows of 16 or 32 bytes need no padding.
    pixels = b"".join(bytes(index[y]) for y in reversed(range(size)))
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 14 + 40 + len(colours)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 8, 0, len(pixels), 2835, 2835, shades, 0)
    with open(path, "wb") as f:
        f.write(header + info + colours + pixels)
