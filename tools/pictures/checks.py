"""Refuses pictures that the program's readers would not take."""

import os
import struct
import sys
import zlib

from icon import ICON_SIZES, WINDOW_ICON_SIZES
from window_pictures import LINE_SIZE, LOGO_SIZE, ROLL_SIZE, TITLE_SIZE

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
