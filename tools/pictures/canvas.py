"""Colours, shares of pixels and the letters' coverage that the pictures are drawn with."""

import math
import shutil
import subprocess

WINDOW = (213, 214, 217)
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def smoothstep(t):
    t = min(max(t, 0.0), 1.0)
    return t * t * (3.0 - 2.0 * t)


def to_bytes(colour):
    return bytes(min(255, max(0, int(round(c)))) for c in colour)


def raster(width, height, pixel):
    return [[tuple(to_bytes(pixel(x, y))) for x in range(width)] for y in range(height)]


def lettering(width, height, text, pointsize, at, kerning=0.0):
    """Coverage, 0 to 1, of the text set in the bold face with its origin at `at` (whole pixels)."""
    tool = shutil.which("magick") or "convert"
    command = [tool, "-size", "%dx%d" % (width, height), "xc:black", "-font", FONT,
               "-pointsize", "%g" % pointsize, "-kerning", "%g" % kerning, "-fill", "white",
               "-annotate", "+%d+%d" % at, text.encode("utf-8"), "-depth", "8", "gray:-"]
    grey = subprocess.run(command, stdout=subprocess.PIPE, check=True).stdout
    if len(grey) != width * height:
        raise SystemExit("pictures: %s gave %d bytes for %dx%d" % (tool, len(grey), width, height))
    return [[v / 255 for v in grey[y * width:(y + 1) * width]] for y in range(height)]


def ink(share):
    """Left, top, right and bottom pixel that the share touches."""
    columns = [x for row in share for x, a in enumerate(row) if a > 0]
    rows = [y for y, row in enumerate(share) if any(row)]
    return min(columns), rows[0], max(columns), rows[-1]


def paint(image, share, colour):
    """Lays colour over the image in the given share of each pixel."""
    for row, shares in zip(image, share):
        for x, a in enumerate(shares):
            if a > 0:
                row[x] = tuple(a * c + (1 - a) * b for c, b in zip(colour, row[x]))


def spread(share, radius):
    """The share grown by radius pixels all round, its edge as soft as the original's.

    A pixel of share c reaches about c - 1/2 beyond its centre, so a pixel at distance d from it is
    covered by radius + c - d of the grown shape, clipped to 0..1."""
    height, width = len(share), len(share[0])
    reach = int(radius) + 1
    offsets = [(dx, dy, math.sqrt(dx * dx + dy * dy))
               for dy in range(-reach, reach + 1) for dx in range(-reach, reach + 1)]
    offsets = [o for o in offsets if o[2] < radius + 1]
    grown = [[0.0] * width for _ in range(height)]
    for y, row in enumerate(share):
        for x, c in enumerate(row):
            if c <= 0:
                continue
            for dx, dy, d in offsets:
                px, py = x + dx, y + dy
                if 0 <= px < width and 0 <= py < height and radius + c - d > grown[py][px]:
                    grown[py][px] = radius + c - d
    return [[min(v, 1.0) for v in row] for row in grown]


def coverage(inside, x, y, steps=8):
    """Share of the pixel at (x, y) whose sample points satisfy inside(px, py)."""
    hits = 0
    for j in range(steps):
        for i in range(steps):
            if inside(x + (i + 0.5) / steps, y + (j + 0.5) / steps):
                hits += 1
    return hits / (steps * steps)


def gaussian_blur(grid, sigma):
    radius = int(math.ceil(sigma * 3))
    weights = [math.exp(-(k * k) / (2 * sigma * sigma)) for k in range(-radius, radius + 1)]
    total = sum(weights)
    weights = [w / total for w in weights]
    h, w = len(grid), len(grid[0])

    def one_pass(src, horizontal):
        out = [[0.0] * w for _ in range(h)]
        for y in range(h):
            for x in range(w):
                acc = 0.0
                for k, wt in zip(range(-radius, radius + 1), weights):
                    sx, sy = (x + k, y) if horizontal else (x, y + k)
                    if 0 <= sx < w and 0 <= sy < h:
                        acc += src[sy][sx] * wt
                out[y][x] = acc
        return out

    return one_pass(one_pass(grid, True), False)
