"""Refuses pictures that the program's readers would not take."""

import os
import struct
import sys

from PIL import IcoImagePlugin, Image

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


def rgba_of(image):
    """(width, height, RGBA bytes) of a picture that is RGBA already, or None."""
    return (image.width, image.height, image.tobytes()) if image.mode == "RGBA" else None


def ico_images(path):
    """{size: rgba_of(image)} of the images of an ICO."""
    with open(path, "rb") as f:
        ico = IcoImagePlugin.IcoFile(f)
        return {width: rgba_of(ico.getimage((width, height))) for width, height in ico.sizes()}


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
    icons = {}
    for size in ICON_SIZES:
        with Image.open(os.path.join(folder, "icon-%d.png" % size)) as png:
            icons[size] = rgba_of(png)
        if icons[size] is None or icons[size][:2] != (size, size):
            problems.append("icon-%d.png is not an RGBA picture of %d pixels" % (size, size))
    for size in WINDOW_ICON_SIZES:
        if icons[size] is None or read("icon-%d.rgba" % size) != icons[size][2]:
            problems.append("icon-%d.rgba does not hold the pixels of icon-%d.png" % (size, size))
    if ico_images(os.path.join(folder, "icon.ico")) != icons:
        problems.append("icon.ico does not hold icon-SIZE.png at each of %s" % (ICON_SIZES,))
    for problem in problems:
        sys.stderr.write("pictures: %s\n" % problem)
    return 1 if problems else 0
