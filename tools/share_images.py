#!/usr/bin/env python3
"""Draws the share panel's five buttons (send a file, whiteboard, clipboard,
web page, share an application), each in its normal, hovered and pressed
look, and the lit look of the web-page button that blinks while pages are
pushed, into the default theme. Run it after changing a shape or colour:

    tools/share_images.py resources/skins/Quenby/default
"""

import math
import os
import sys

from skin_images import coverage, over, raster, rounded_box, segment

SIZE = 30
INK = (32, 48, 96)
ACCENT = (44, 110, 200)
LOOKS = {
    "": ((246, 247, 251), (196, 202, 216)),
    "-hover": ((226, 232, 246), (120, 140, 190)),
    "-pressed": ((196, 208, 234), (32, 48, 96)),
    "-lit": ((255, 226, 150), (214, 150, 40)),
}


def outline(d, width=0.9):
    return abs(d) - width


def arrow_right(px, py, x, y, length):
    """A small arrow pointing right from (x, y)."""
    return min(segment(px, py, x, y, x + length, y), segment(px, py, x + length, y, x + length - 3.5, y - 3.5),
               segment(px, py, x + length, y, x + length - 3.5, y + 3.5)) - 1.0


def mark(kind, px, py):
    """Distance to the button's picture, and its colour."""
    if kind == "sendfile":
        page = outline(rounded_box(px - 7, py - 5, 12, 17, 0.5))
        fold = segment(px, py, 15, 5, 19, 9) - 0.8
        d = min(page, fold)
        a = arrow_right(px, py, 12, 18, 11)
        return (a, ACCENT) if a < d else (d, INK)
    if kind == "whiteboard":
        board = outline(rounded_box(px - 5, py - 6, 20, 14, 1))
        legs = min(segment(px, py, 9, 20, 7, 25), segment(px, py, 21, 20, 23, 25)) - 0.8
        wave = abs(py - (13 + 2.5 * math.sin((px - 8) / 2.2))) - 1.0 if 8 <= px <= 22 else 9
        if wave < min(board, legs):
            return wave, ACCENT
        return min(board, legs), INK
    if kind == "clipboard":
        board = outline(rounded_box(px - 8, py - 7, 14, 18, 1.5))
        clip = rounded_box(px - 12, py - 5, 6, 4, 1)
        lines = min(segment(px, py, 11, 13, 19, 13), segment(px, py, 11, 17, 19, 17), segment(px, py, 11, 21, 16, 21))
        if lines - 0.7 < min(board, clip):
            return lines - 0.7, ACCENT
        return min(board, clip), INK
    if kind == "webpage":
        r = math.hypot(px - 15, py - 15)
        globe = abs(r - 8.5) - 0.9
        meridian = abs(math.hypot((px - 15) / 0.45, py - 15) - 8.5) * 0.45 - 0.8
        parallels = min(abs(py - 12) - 0.6, abs(py - 18) - 0.6) if r < 8.5 else 9
        equator = abs(px - 15) - 0.7 if r < 8.5 else 9
        inner = min(meridian, parallels, equator)
        return (inner, ACCENT) if inner < globe else (globe, INK)
    if kind == "shareapp":
        screen = outline(rounded_box(px - 5, py - 6, 20, 14, 1))
        stand = min(segment(px, py, 15, 20, 15, 23), segment(px, py, 10, 24, 20, 24)) - 0.9
        window = rounded_box(px - 9, py - 9, 9, 7, 0.5)
        if window < min(screen, stand):
            return window, ACCENT
        return min(screen, stand), INK
    raise ValueError(kind)


def button(look, kind):
    face, edge = LOOKS[look]

    def shade(px, py):
        box = rounded_box(px, py, SIZE, SIZE, 4)
        pixel = over(edge, coverage(box), (0, 0, 0, 0))
        pixel = over(face, coverage(box + 1), pixel)
        d, colour = mark(kind, px, py)
        return over(colour, coverage(d), pixel)
    return raster(SIZE, SIZE, shade)


KINDS = ["sendfile", "whiteboard", "clipboard", "webpage", "shareapp"]


def main(folder):
    for kind in KINDS:
        for look in LOOKS:
            if look == "-lit" and kind != "webpage":
                continue
            with open(os.path.join(folder, f"share-{kind}{look}.png"), "wb") as out:
                out.write(button(look, kind))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/skins/Quenby/default")
