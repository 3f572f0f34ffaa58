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

SCALE is 1 for the layout's own pixels, 2 for screens of twice the density: the same picture drawn
from its description, not enlarged.

Everything is computed here, the JPEG coding too, except the letters' coverage: that comes from
ImageMagick 6 or 7, which leaves the glyphs to FreeType, and it has come out the same on every
release the program is built on. ImageMagick's own drawing (circles, strokes, the placing of text by
gravity) and its JPEG headers have not, so nothing else is taken from it. Otherwise only the
standard library is used, and nothing depends on the clock or on the machine, so every run writes
the same bytes.
"""

import math
import os
import shutil
import struct
import subprocess
import sys
import zlib

WINDOW = (213, 214, 217)
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
# Layout pixels; check() holds the files to them.
TITLE_SIZE, LOGO_SIZE, LINE_SIZE, ROLL_SIZE = (400, 28), (69, 51), (372, 2), (16, 16)
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
# The window's own icon sizes, which the program carries as bare pixels (icon-SIZE.rgba: RGBA, 8 bits
# each, rows from the top) so that its start decodes nothing for them.
WINDOW_ICON_SIZES = (16, 24, 32, 48, 64)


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


def title(path, scale):
    width, height = TITLE_SIZE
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

    image = raster(width * scale, height * scale,
                   lambda x, y: pixel((x + 0.5) / scale - 0.5, y // scale))

    # The name in dark grey over a light copy one pixel lower right, so that it looks pressed in.
    def name(x, y):
        return lettering(width * scale, height * scale, "ТРУБНЫЙ КАЛЬКУЛЯТОР", 13 * scale,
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


def coverage(inside, x, y, steps=8):
    """Share of the pixel at (x, y) whose sample points satisfy inside(px, py)."""
    hits = 0
    for j in range(steps):
        for i in range(steps):
            if inside(x + (i + 0.5) / steps, y + (j + 0.5) / steps):
                hits += 1
    return hits / (steps * steps)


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


def write_pixels(path, pixels):
    with open(path, "wb") as f:
        f.write(b"".join(bytes(p) for row in pixels for p in row))


def write_png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in pixels)
    data = (b"\x89PNG\r\n\x1a\n"
            + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + png_chunk(b"IDAT", zlib.compress(raw, 9))
            + png_chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


def ico_bitmap(pixels):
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
    return info + colour + bytes(mask)


def write_ico(path, pixels):
    """The program file's icon at every size of ICON_SIZES, the pixels given for theirs: bitmaps,
    and the 256-pixel image PNG-compressed, as Windows takes it at that size."""
    images = []
    for size in ICON_SIZES:
        square = pixels if size == len(pixels) else icon_pixels(size)
        if size < 256:
            images.append((size, ico_bitmap(square)))
        else:
            raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in square)
            images.append((size, b"\x89PNG\r\n\x1a\n"
                           + png_chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
                           + png_chunk(b"IDAT", zlib.compress(raw, 9)) + png_chunk(b"IEND", b"")))
    at = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for size, image in images:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), at)
        at += len(image)
    with open(path, "wb") as f:
        f.write(directory + b"".join(image for _, image in images))


# Baseline JPEG as libjpeg writes it at quality 92 with full-size chroma and Huffman tables made for
# the picture: its integer colour conversion and DCT, so the coefficients do not rest on floating
# point, and its way of building the tables, so the same picture always codes the same.
ZIGZAG = (0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27,
          20, 13, 6, 7, 14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
          58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63)
LUMINANCE = (16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57,
             69, 56, 14, 17, 22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64,
             81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99)
CHROMINANCE = (17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
               99, 99, 47, 66) + (99,) * 38
JPEG_QUALITY = 92


def quantisation(basic, quality):
    scale = 5000 // quality if quality < 50 else 200 - 2 * quality
    return [min(255, max(1, (q * scale + 50) // 100)) for q in basic]


def ycbcr(r, g, b):
    """libjpeg's conversion: 16-bit fixed point, Cb and Cr rounded a hair below a half."""
    def fix(x):
        return int(x * 65536 + 0.5)
    half, centre = 1 << 15, 128 << 16
    return ((fix(0.299) * r + fix(0.587) * g + fix(0.114) * b + half) >> 16,
            (-fix(0.16874) * r - fix(0.33126) * g + fix(0.5) * b + centre + half - 1) >> 16,
            (fix(0.5) * r - fix(0.41869) * g - fix(0.08131) * b + centre + half - 1) >> 16)


def fdct_pass(d, base, step, first):
    c0298, c0390, c0541, c0765, c0899, c1175 = 2446, 3196, 4433, 6270, 7373, 9633
    c1501, c1847, c1961, c2053, c2562, c3072 = 12299, 15137, 16069, 16819, 20995, 25172
    shift = 11 if first else 15

    def descale(x, n):
        return (x + (1 << (n - 1))) >> n

    a = [d[base + k * step] for k in range(8)]
    t0, t7, t1, t6 = a[0] + a[7], a[0] - a[7], a[1] + a[6], a[1] - a[6]
    t2, t5, t3, t4 = a[2] + a[5], a[2] - a[5], a[3] + a[4], a[3] - a[4]
    t10, t13, t11, t12 = t0 + t3, t0 - t3, t1 + t2, t1 - t2
    out = [0] * 8
    if first:
        out[0], out[4] = (t10 + t11) << 2, (t10 - t11) << 2
    else:
        out[0], out[4] = descale(t10 + t11, 2), descale(t10 - t11, 2)
    z1 = (t12 + t13) * c0541
    out[2], out[6] = descale(z1 + t13 * c0765, shift), descale(z1 - t12 * c1847, shift)
    z1, z2, z3, z4 = t4 + t7, t5 + t6, t4 + t6, t5 + t7
    z5 = (z3 + z4) * c1175
    t4, t5, t6, t7 = t4 * c0298, t5 * c2053, t6 * c3072, t7 * c1501
    z1, z2, z3, z4 = -z1 * c0899, -z2 * c2562, -z3 * c1961 + z5, -z4 * c0390 + z5
    out[7], out[5] = descale(t4 + z1 + z3, shift), descale(t5 + z2 + z4, shift)
    out[3], out[1] = descale(t6 + z2 + z3, shift), descale(t7 + z1 + z4, shift)
    for k in range(8):
        d[base + k * step] = out[k]


def quantised_block(samples, table):
    """The block's coefficients in zigzag order; the DCT leaves them 8 times too large."""
    d = [s - 128 for s in samples]
    for row in range(8):
        fdct_pass(d, row * 8, 1, True)
    for column in range(8):
        fdct_pass(d, column, 8, False)
    coefficients = []
    for k in ZIGZAG:
        q = table[k] * 8
        v = d[k]
        coefficients.append((abs(v) + q // 2) // q * (1 if v >= 0 else -1))
    return coefficients


def optimal_huffman(freq):
    """libjpeg's jpeg_gen_optimal_table: code lengths limited to 16, no code of all ones."""
    freq = list(freq) + [0] * (257 - len(freq))
    freq[256] = 1
    codesize, others = [0] * 257, [-1] * 257
    while True:
        c1 = c2 = -1
        v = 1000000000
        for i in range(257):
            if freq[i] and freq[i] <= v:
                v, c1 = freq[i], i
        v = 1000000000
        for i in range(257):
            if freq[i] and freq[i] <= v and i != c1:
                v, c2 = freq[i], i
        if c2 < 0:
            break
        freq[c1] += freq[c2]
        freq[c2] = 0
        codesize[c1] += 1
        while others[c1] >= 0:
            c1 = others[c1]
            codesize[c1] += 1
        others[c1] = c2
        codesize[c2] += 1
        while others[c2] >= 0:
            c2 = others[c2]
            codesize[c2] += 1
    bits = [0] * 33
    for size in codesize:
        if size:
            bits[size] += 1
    for i in range(32, 16, -1):
        while bits[i] > 0:
            j = i - 2
            while bits[j] == 0:
                j -= 1
            bits[i] -= 2
            bits[i - 1] += 1
            bits[j + 1] += 2
            bits[j] -= 1
    i = 16
    while bits[i] == 0:
        i -= 1
    bits[i] -= 1
    values = [v for size in range(1, 33) for v in range(256) if codesize[v] == size]
    return bits[1:17], values


def huffman_codes(bits, values):
    codes, code, k = {}, 0, 0
    for size in range(1, 17):
        for _ in range(bits[size - 1]):
            codes[values[k]] = (code, size)
            code += 1
            k += 1
        code <<= 1
    return codes


def block_symbols(coefficients, previous_dc):
    """(AC?, symbol, extra bits, their number) for one block, as the entropy coder sends them."""
    def category(v):
        size = abs(v).bit_length()
        return size, (v if v >= 0 else v - 1) & ((1 << size) - 1)

    size, extra = category(coefficients[0] - previous_dc)
    symbols = [(0, size, extra, size)]
    run = 0
    for v in coefficients[1:]:
        if v == 0:
            run += 1
            continue
        while run > 15:
            symbols.append((1, 0xF0, 0, 0))
            run -= 16
        size, extra = category(v)
        symbols.append((1, run << 4 | size, extra, size))
        run = 0
    if run:
        symbols.append((1, 0x00, 0, 0))
    return symbols


def write_jpeg(path, pixels):
    height, width = len(pixels), len(pixels[0])
    tables = (quantisation(LUMINANCE, JPEG_QUALITY), quantisation(CHROMINANCE, JPEG_QUALITY))
    planes = [[], [], []]
    for row in pixels:
        # Halves round up, as ImageMagick rounded the painted lettering before.
        converted = [ycbcr(*(min(255, max(0, math.floor(c + 0.5))) for c in p)) for p in row]
        for plane, channel in zip(planes, zip(*converted)):
            plane.append(list(channel))
    # Blocks past the edges repeat the last column and row.
    for plane in planes:
        for row in plane:
            row.extend([row[-1]] * (-width % 8))
        plane.extend([plane[-1]] * (-height % 8))

    # One interleaved scan, a block of each component per MCU; Cb and Cr share table 1.
    units = []
    dc = [0, 0, 0]
    for by in range(0, len(planes[0]), 8):
        for bx in range(0, len(planes[0][0]), 8):
            for c, plane in enumerate(planes):
                samples = [plane[by + j][bx + i] for j in range(8) for i in range(8)]
                coefficients = quantised_block(samples, tables[min(c, 1)])
                units.append((min(c, 1), block_symbols(coefficients, dc[c])))
                dc[c] = coefficients[0]
    counts = {(ac, t): [0] * 256 for ac in (0, 1) for t in (0, 1)}
    for t, symbols in units:
        for ac, symbol, _, _ in symbols:
            counts[ac, t][symbol] += 1
    huffman = {key: optimal_huffman(freq) for key, freq in counts.items()}
    codes = {key: huffman_codes(*table) for key, table in huffman.items()}

    scan, acc, filled = bytearray(), 0, 0
    for t, symbols in units:
        for ac, symbol, extra, size in symbols:
            code, length = codes[ac, t][symbol]
            acc, filled = (acc << length | code) << size | extra, filled + length + size
            while filled >= 8:
                filled -= 8
                byte = acc >> filled & 0xFF
                scan += b"\xff\x00" if byte == 0xFF else bytes((byte,))
            acc &= (1 << filled) - 1
    if filled:
        byte = (acc << (8 - filled) | (1 << (8 - filled)) - 1) & 0xFF
        scan += b"\xff\x00" if byte == 0xFF else bytes((byte,))

    def segment(marker, body):
        return struct.pack(">BBH", 0xFF, marker, len(body) + 2) + body

    data = b"\xff\xd8" + segment(0xE0, b"JFIF\x00\x01\x01\x00" + struct.pack(">HH", 1, 1) + b"\x00\x00")
    for t, table in enumerate(tables):
        data += segment(0xDB, bytes([t] + [table[k] for k in ZIGZAG]))
    components = bytes((1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1))  # id, sampling, quantisation table
    data += segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) + components)
    for t in (0, 1):
        for ac in (0, 1):
            bits, values = huffman[ac, t]
            data += segment(0xC4, bytes([ac << 4 | t] + bits + values))
    data += segment(0xDA, bytes((3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0))) + bytes(scan) + b"\xff\xd9"
    with open(path, "wb") as f:
        f.write(data)

NOT_MARKERS = {0x00, 0xFF} | set(range(0xD0, 0xD8))


def jpeg_problem(data, size):
    """What in the JPEG the program's decoder would not take as a baseline colour picture of size."""
    if data[:2] != b"\xff\xd8" or data[-2:] != b"\xff\xd9":
        return "not a whole JPEG file"
    frames, scans, at = [], 0, 2
    while at + 4 <= len(data) and data[at] == 0xFF and data[at + 1] != 0xD9:
        marker, length = data[at + 1], struct.unpack(">H", data[at + 2:at + 4])[0]
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            frames.append((marker, data[at + 4:at + 2 + length]))
        at += 2 + length
        if marker == 0xDA:
            scans += 1
            # Past the coded data: a marker is 0xFF followed by anything but a stuffed 0, a restart
            # or more fill.
            while at + 1 < len(data) and not (data[at] == 0xFF and data[at + 1] not in NOT_MARKERS):
                at += 1
    if at != len(data) - 2:
        return "has damaged segments"
    if len(frames) != 1 or frames[0][0] != 0xC0:
        return "is not baseline: frames %s" % [hex(m) for m, _ in frames]
    precision, height, width, count = struct.unpack(">BHHB", frames[0][1][:6])
    sampling = [frames[0][1][7 + 3 * i] for i in range(count)]
    if (precision, (width, height), sampling) != (8, size, [0x11] * 3):
        return "is %d-bit, %dx%d, sampling %s" % (precision, width, height, [hex(s) for s in sampling])
    if scans != 1:
        return "has %d scans" % scans
    return None


def png_rows(data):
    """RGBA rows of a PNG as write_png writes it (8-bit RGBA, unfiltered rows), or None."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    at, header, packed = 8, None, b""
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            packed += body
        at += 12 + length
    if header is None or header[2:] != (8, 6):
        return None
    width, height = header[:2]
    raw = zlib.decompress(packed)
    stride = 4 * width + 1
    if len(raw) != stride * height or any(raw[y * stride] for y in range(height)):
        return None
    return [raw[y * stride + 1:(y + 1) * stride] for y in range(height)]


def ico_rows(data):
    """{size: RGBA rows} of the images of an ICO: 32-bit bitmaps, and PNG only at 256 pixels."""
    if data[:4] != b"\x00\x00\x01\x00" or len(data) < 6:
        return {}
    images = {}
    for i in range(struct.unpack("<H", data[4:6])[0]):
        size, _, _, _, _, _, length, offset = struct.unpack("<BBBBHHII", data[6 + 16 * i:22 + 16 * i])
        size = size or 256
        if data[offset:offset + 8] == b"\x89PNG\r\n\x1a\n":
            images[size] = png_rows(data[offset:offset + length]) if size == 256 else None
            continue
        width, double_height, _, bits = struct.unpack("<iiHH", data[offset + 4:offset + 16])
        if bits != 32 or (width, double_height) != (size, 2 * size):
            images[size] = None
            continue
        start = offset + 40
        rows = []
        for y in reversed(range(size)):
            bgra = data[start + y * 4 * width:start + (y + 1) * 4 * width]
            rows.append(b"".join(bytes((bgra[i + 2], bgra[i + 1], bgra[i], bgra[i + 3]))
                                 for i in range(0, len(bgra), 4)))
        images[size] = rows
    return images


def check(folder):
    problems = []

    def read(name):
        with open(os.path.join(folder, name), "rb") as f:
            return f.read()

    for scale, suffix in ((1, ""), (2, "@2x")):
        for name, size in (("title", TITLE_SIZE), ("logo", LOGO_SIZE), ("line", LINE_SIZE)):
            problem = jpeg_problem(read(name + suffix + ".jpg"), (size[0] * scale, size[1] * scale))
            if problem:
                problems.append("%s%s.jpg %s" % (name, suffix, problem))
        bmp, side = read("roll%s.bmp" % suffix), ROLL_SIZE[0] * scale
        if bmp[:2] != b"BM" or struct.unpack("<IiiHHI", bmp[14:34]) != (40, side, side, 1, 8, 0):
            problems.append("roll%s.bmp is not an 8-bit bitmap of %d pixels" % (suffix, side))
    for size in ICON_SIZES:
        rows = png_rows(read("icon-%d.png" % size))
        if rows is None or (len(rows[0]) // 4, len(rows)) != (size, size):
            problems.append("icon-%d.png is not an RGBA picture of %d pixels" % (size, size))
    for size in WINDOW_ICON_SIZES:
        if [read("icon-%d.rgba" % size)[y * size * 4:(y + 1) * size * 4] for y in range(size)] != png_rows(
                read("icon-%d.png" % size)):
            problems.append("icon-%d.rgba does not hold the pixels of icon-%d.png" % (size, size))
    if ico_rows(read("icon.ico")) != {size: png_rows(read("icon-%d.png" % size)) for size in ICON_SIZES}:
        problems.append("icon.ico does not hold icon-SIZE.png at each of %s" % (ICON_SIZES,))
    for problem in problems:
        sys.stderr.write("pictures: %s\n" % problem)
    return 1 if problems else 0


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
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
