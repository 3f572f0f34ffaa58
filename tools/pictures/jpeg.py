"""The JPEG writer."""

import math
import struct

from huffman import block_symbols, huffman_codes, optimal_huffman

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
