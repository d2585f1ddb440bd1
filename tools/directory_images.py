#!/usr/bin/env python3
"""Draws the directory view's two switches, the list (rows) and the cards
(a two-by-two grid), each in its normal, hovered and pressed look, into the
default theme. Run it after changing a shape or colour:

    tools/directory_images.py resources/skins/Quenby/default
"""

import os
import sys

from skin_images import coverage, over, raster, rounded_box, segment

SIZE = 22
INK = (32, 48, 96)
LOOKS = {
    "": ((246, 247, 251), (196, 202, 216)),
    "-hover": ((226, 232, 246), (120, 140, 190)),
    "-pressed": ((196, 208, 234), (32, 48, 96)),
}


def mark(kind, px, py):
    """Distance to the switch's picture."""
    if kind == "list":
        rows = [segment(px, py, 9, y, 16, y) for y in (7, 11, 15)]
        dots = [rounded_box(px - 5.5, py - (y - 1.5), 3, 3, 0.5) for y in (7, 11, 15)]
        return min(min(rows) - 0.9, min(dots))
    if kind == "cards":
        return min(rounded_box(px - x, py - y, 5.5, 5.5, 1) for x in (5, 11.5) for y in (5, 11.5))
    raise ValueError(kind)


def button(look, kind):
    face, edge = LOOKS[look]

    def shade(px, py):
        box = rounded_box(px, py, SIZE, SIZE, 3)
        pixel = over(edge, coverage(box), (0, 0, 0, 0))
        pixel = over(face, coverage(box + 1), pixel)
        return over(INK, coverage(mark(kind, px, py)), pixel)
    return raster(SIZE, SIZE, shade)


def main(folder):
    for kind in ("list", "cards"):
        for look in LOOKS:
            with open(os.path.join(folder, f"directory-{kind}{look}.png"), "wb") as out:
                out.write(button(look, kind))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/skins/Quenby/default")
