#!/usr/bin/env python3
"""Draws the default theme's small pictures that are plain shapes (the
collapse button of a section in its three looks) and writes them as PNG
files into the theme folder. Run it after changing a shape or colour:

    tools/skin_images.py resources/skins/Quenby/default
"""

import math
import struct
import sys
import zlib

NAVY = (32, 48, 96)
HOVER = (200, 210, 232)
PRESSED = (170, 184, 214)


def png(width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples."""
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def coverage(distance):
    return max(0.0, min(1.0, 0.5 - distance))


def segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def rounded_box(px, py, w, h, r):
    qx = abs(px - w / 2) - (w / 2 - r)
    qy = abs(py - h / 2) - (h / 2 - r)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def over(top, alpha, bottom):
    """Straight alpha `top` with coverage `alpha` over the RGBA `bottom`."""
    a = alpha + bottom[3] / 255 * (1 - alpha)
    if a == 0:
        return (0, 0, 0, 0)
    rgb = tuple(round((t * alpha + b * bottom[3] / 255 * (1 - alpha)) / a) for t, b in zip(top, bottom[:3]))
    return rgb + (round(a * 255),)


def collapse_button(size, background):
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            pixel = (0, 0, 0, 0)
            if background:
                pixel = over(background, coverage(rounded_box(px, py, size, size, 3)), pixel)
            # A chevron pointing up: the section folds towards its bar.
            d = min(segment(px, py, size * 0.28, size * 0.6, size * 0.5, size * 0.38),
                    segment(px, py, size * 0.5, size * 0.38, size * 0.72, size * 0.6)) - 0.9
            pixel = over(NAVY, coverage(d), pixel)
            row.append(pixel)
        rows.append(row)
    return png(size, size, rows)


def main(folder):
    for name, background in (("collapse.png", None), ("collapse-hover.png", HOVER),
                             ("collapse-pressed.png", PRESSED)):
        with open(f"{folder}/{name}", "wb") as out:
            out.write(collapse_button(14, background))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/skins/Quenby/default")
