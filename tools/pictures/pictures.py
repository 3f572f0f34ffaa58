#!/usr/bin/env python3
"""Pixel work for make_pictures.sh that ImageMagick does badly or not byte-exactly.

  pictures.py banner SCALE OUT.ppm    banner ground: grey band with the red rule, no text
  pictures.py line SCALE OUT.ppm      separator rule
  pictures.py logo SCALE OUT.ppm      logo ground: the red ring for "О", no letters
  pictures.py roll SCALE OUT.bmp      toggle arrow, 8-bit BMP with a 63-colour palette
  pictures.py icon SIZE OUT.png [OUT.ico]
                                      window icon, 32-bit with alpha, SIZE pixels square

SCALE is 1 for the layout's own pixels, 2 for screens of twice the density: the same picture drawn
from its description, not enlarged.

Only the standard library is used, and nothing depends on the clock or on the machine, so every run
writes the same bytes.
"""

import math
import struct
import sys
import zlib

WINDOW = (213, 214, 217)


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def smoothstep(t):
    t = min(max(t, 0.0), 1.0)
    return t * t * (3.0 - 2.0 * t)


def to_bytes(colour):
    return bytes(min(255, max(0, int(round(c)))) for c in colour)


def write_ppm(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        for x in range(width):
            rows += to_bytes(pixel(x, y))
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        f.write(rows)


def banner(path, scale):
    width, height = 400, 28
    left, right = (229, 230, 232), WINDOW
    # Two rows, lighter over darker, so the thin rule still reads as red after JPEG smears it.
    rule = {height - 2: (222, 44, 36), height - 1: (196, 26, 24)}

    def pixel(x, y):
        # x and y in the layout's pixels; at scale 1 exactly the integers of the 1x picture.
        ground = lerp(left, right, x / (width - 1))
        if y not in rule:
            return ground
        strength = 1.0 - smoothstep((x - 24) / (176 - 24))
        return lerp(ground, rule[y], strength)

    write_ppm(path, width * scale, height * scale,
              lambda x, y: pixel((x + 0.5) / scale - 0.5, y // scale))


def line(path, scale):
    width = 372
    rows = [(255, 190, 196), (141, 59, 65)]
    even = width // 2

    def pixel(x, y):
        t = max(0, x - (even - 1)) / (width - even)
        return lerp(rows[y], WINDOW, t)

    write_ppm(path, width * scale, 2 * scale, lambda x, y: pixel((x + 0.5) / scale - 0.5, y // scale))


def coverage(inside, x, y, steps=8):
    """Share of the pixel at (x, y) whose sample points satisfy inside(px, py)."""
    hits = 0
    for j in range(steps):
        for i in range(steps):
            if inside(x + (i + 0.5) / steps, y + (j + 0.5) / steps):
                hits += 1
    return hits / (steps * steps)


def logo(path, scale):
    width, height = 69, 51
    red = (214, 30, 28)
    # The ring's middle line has radius 12 around (20, 33), the ring is 4.5 wide; as in ImageMagick's
    # drawing, a pixel's centre is at whole coordinates.
    centre, inner, outer = (20.0, 33.0), 12.0 - 2.25, 12.0 + 2.25

    def in_ring(px, py):
        d = math.hypot(px / scale - 0.5 / scale - centre[0], py / scale - 0.5 / scale - centre[1])
        return inner <= d <= outer

    write_ppm(path, width * scale, height * scale,
              lambda x, y: lerp(WINDOW, red, coverage(in_ring, x, y, 16)))


def roll(path, scale):
    size = 16 * scale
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


def icon_pixels(size):
    """Straight-alpha RGBA rows, size x size: a pocket calculator at a slant with a soft shadow.

    Drawn on a 32-unit square whatever the size, so that every size shows the same picture."""
    unit = size / 32
    length, breadth, corner = 24.0, 15.0, 2.6
    angle = math.radians(38.0)  # the display end leans to the upper left
    centre = (15.2, 14.6)
    cos_a, sin_a = math.cos(angle), math.sin(angle)

    def local(px, py):
        # u across the calculator from its left edge, v along it from the display end.
        dx, dy = px / unit - centre[0], py / unit - centre[1]
        u = dx * cos_a - dy * sin_a
        v = dx * sin_a + dy * cos_a
        return u + breadth / 2, v + length / 2

    def in_rounded(u, v, u0, v0, u1, v1, r):
        cu = min(max(u, u0 + r), u1 - r)
        cv = min(max(v, v0 + r), v1 - r)
        return (u - cu) ** 2 + (v - cv) ** 2 <= r * r

    def in_body(px, py):
        u, v = local(px, py)
        return in_rounded(u, v, 0.0, 0.0, breadth, length, corner)

    outline = (70, 72, 78)
    display_frame, display = (52, 96, 44), (150, 206, 112)
    key, key_edge = (146, 149, 156), (96, 99, 106)
    keys_top, cols, rows, pitch_u, pitch_v = 10.0, 3, 4, 3.5, 3.1

    def colour_at(px, py):
        u, v = local(px, py)
        if not in_rounded(u, v, 0.95, 0.95, breadth - 0.95, length - 0.95, corner - 0.95):
            return outline
        if 2.4 <= u <= breadth - 2.4 and 2.4 <= v <= 8.4:
            inner = 3.3 <= u <= breadth - 3.3 and 3.3 <= v <= 7.5
            return display if inner else display_frame
        ku, kv = (u - 2.5) / pitch_u, (v - keys_top) / pitch_v
        if 0 <= ku < cols and 0 <= kv < rows:
            fu, fv = ku - int(ku), kv - int(kv)
            if fu <= 0.68 and fv <= 0.64:
                return key if fu <= 0.50 and fv <= 0.44 else key_edge
        # A faint shading along the length gives the body some depth.
        return lerp((222, 224, 228), (192, 195, 200), v / length)

    # Samples a pixel: as many at every size as the 32-pixel icon has for each of its units.
    steps = max(2, round(6 / unit))
    body_alpha, body_colour = [], []
    for y in range(size):
        alpha_row, colour_row = [], []
        for x in range(size):
            hits, acc = 0, [0.0, 0.0, 0.0]
            for j in range(steps):
                for i in range(steps):
                    px, py = x + (i + 0.5) / steps, y + (j + 0.5) / steps
                    if in_body(px, py):
                        hits += 1
                        acc = [a + c for a, c in zip(acc, colour_at(px, py))]
            alpha_row.append(hits / (steps * steps))
            colour_row.append(tuple(a / hits for a in acc) if hits else (0.0, 0.0, 0.0))
        body_alpha.append(alpha_row)
        body_colour.append(colour_row)

    shadow_steps = max(1, round(4 / unit))
    shadow = [[coverage(lambda px, py: in_body(px - 1.3 * unit, py - 1.7 * unit), x, y, shadow_steps)
               for x in range(size)] for y in range(size)]
    shadow = gaussian_blur(shadow, 1.1 * unit)

    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            a_b, a_s = body_alpha[y][x], shadow[y][x] * 0.42
            alpha = a_b + a_s * (1 - a_b)
            if alpha < 0.5 / 255:
                row.append((0, 0, 0, 0))
                continue
            colour = tuple(c * a_b / alpha for c in body_colour[y][x])  # the shadow itself is black
            row.append(tuple(to_bytes(colour)) + (int(round(alpha * 255)),))
        pixels.append(row)
    return pixels


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def write_png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in pixels)
    data = (b"\x89PNG\r\n\x1a\n"
            + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + png_chunk(b"IDAT", zlib.compress(raw, 9))
            + png_chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


def write_ico(path, pixels):
    height, width = len(pixels), len(pixels[0])
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(pixels) for r, g, b, a in row)
    mask_stride = (width + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(pixels):
        bits = bytearray(mask_stride)
        for x, p in enumerate(row):
            if p[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    # Older readers still look at the AND mask, so it marks the fully transparent pixels.
    info = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    image = info + colour + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + entry + image)


def main(argv):
    pictures = {"banner": banner, "line": line, "logo": logo, "roll": roll}
    if len(argv) == 4 and argv[1] in pictures and argv[2] in ("1", "2"):
        pictures[argv[1]](argv[3], int(argv[2]))
    elif len(argv) in (4, 5) and argv[1] == "icon" and argv[2].isdigit():
        pixels = icon_pixels(int(argv[2]))
        write_png(argv[3], pixels)
        if len(argv) == 5:
            write_ico(argv[4], pixels)
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
