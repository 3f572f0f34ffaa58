"""The window's and the program file's icon, drawn at any size."""

import math

from canvas import coverage, gaussian_blur, lerp, to_bytes

ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
# The window's own icon sizes, which the program carries as bare pixels (icon-SIZE.rgba: RGBA, 8 bits
# each, rows from the top) so that its start decodes nothing for them.
WINDOW_ICON_SIZES = (16, 24, 32, 48, 64)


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
