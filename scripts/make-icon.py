#!/usr/bin/env python3
"""Draws Ratewright's application icon and writes it as a Windows .ico.

The picture: a blue rounded square with three rising bars and a gold line climbing over them to
an arrowhead at the top right (a rate going up). Each size is drawn from the same shapes with
4 x 4 samples a pixel, so the small sizes stay sharp without a hand-made pixel version.

    scripts/make-icon.py [OUT.ico]     (default: src/app/win32/ratewright.ico)

The .ico holds 16, 24, 32 and 48 px as 32-bit bitmaps (alpha) and 256 px as PNG, the forms every
Windows since Vista reads. Only the standard library is used; the output is the same byte for
byte on every run.
"""
import math
import os
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 256)
SAMPLES = 4

BACK_TOP = (38, 94, 160)
BACK_BOTTOM = (22, 56, 104)
BAR = (170, 205, 240)
LINE = (255, 198, 40)
EDGE = (14, 36, 70)

# Shapes in a unit square, y downwards.
MARGIN = 0.03
RADIUS = 0.2
BARS = ((0.17, 0.33, 0.60), (0.42, 0.58, 0.47), (0.67, 0.83, 0.34))  # left, right, top
BAR_BOTTOM = 0.84
LINE_POINTS = ((0.13, 0.66), (0.38, 0.50), (0.56, 0.55), (0.79, 0.27))
LINE_HALF_WIDTH = 0.05
ARROW = ((0.90, 0.14), (0.69, 0.20), (0.84, 0.36))  # the head, its point at the top right


def in_rounded_square(x, y, inset=0.0):
    lo, hi, r = MARGIN + inset, 1.0 - MARGIN - inset, RADIUS - inset
    if x < lo or x > hi or y < lo or y > hi:
        return False
    cx = min(max(x, lo + r), hi - r)
    cy = min(max(y, lo + r), hi - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def distance_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = min(max(t, 0.0), 1.0)
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def in_triangle(px, py, tri):
    (x1, y1), (x2, y2), (x3, y3) = tri
    d1 = (px - x2) * (y1 - y2) - (x1 - x2) * (py - y2)
    d2 = (px - x3) * (y2 - y3) - (x2 - x3) * (py - y3)
    d3 = (px - x1) * (y3 - y1) - (x3 - x1) * (py - y1)
    negative = d1 < 0 or d2 < 0 or d3 < 0
    positive = d1 > 0 or d2 > 0 or d3 > 0
    return not (negative and positive)


def sample(x, y, edge):
    """The colour (r, g, b, a) of one point of the unit square."""
    if not in_rounded_square(x, y):
        return (0, 0, 0, 0)
    on_line = in_triangle(x, y, ARROW) or any(
        distance_to_segment(x, y, *LINE_POINTS[i], *LINE_POINTS[i + 1]) <= LINE_HALF_WIDTH
        for i in range(len(LINE_POINTS) - 1))
    if on_line:
        return LINE + (255,)
    if any(left <= x <= right and top <= y <= BAR_BOTTOM for left, right, top in BARS):
        return BAR + (255,)
    if not in_rounded_square(x, y, edge):
        return EDGE + (255,)
    t = (y - MARGIN) / (1.0 - 2 * MARGIN)
    return tuple(round(a + (b - a) * t) for a, b in zip(BACK_TOP, BACK_BOTTOM)) + (255,)


def draw(size):
    """Rows of (r, g, b, a), top row first, alpha-weighted averages of the samples."""
    edge = 1.0 / size  # a one-pixel dark rim at every size
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = sample((px + (sx + 0.5) / SAMPLES) / size,
                                        (py + (sy + 0.5) / SAMPLES) / size, edge)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            if acc[3] == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((round(acc[0] / acc[3]), round(acc[1] / acc[3]),
                            round(acc[2] / acc[3]), round(acc[3] / SAMPLES ** 2)))
        rows.append(row)
    return rows


def bitmap_entry(rows):
    """A 32-bit icon image: BITMAPINFOHEADER (double height), BGRA rows bottom-up, AND mask."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + pixels + bytes(mask)


def png_entry(rows):
    size = len(rows)
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "src", "app", "win32",
                                                             "ratewright.ico")
    images = [(size, png_entry(draw(size)) if size >= 256 else bitmap_entry(draw(size)))
              for size in SIZES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    data = b""
    for size, image in images:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image),
                                 offset + len(data))
        data += image
    with open(out, "wb") as f:
        f.write(directory + data)
    print(f"{out}: {', '.join(str(s) for s in SIZES)} px, {len(directory) + len(data)} bytes")


if __name__ == "__main__":
    main()
