"""The icon's files: PNG, bare pixels and the program file's ICO."""

import struct
import zlib

from icon import ICON_SIZES, icon_pixels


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
