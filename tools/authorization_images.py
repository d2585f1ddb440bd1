#!/usr/bin/env python3
"""Draws the pictures of the presence-authorization lists window: the two
check boxes of its grids (unchecked, checked) and its tab buttons (up and
down, 72 x 16), into the theme folder given. Run it after changing a shape
or colour:

    tools/authorization_images.py resources/skins/Quenby/default
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from skin_images import NAVY, coverage, over, raster, rounded_box, segment  # noqa: E402

WHITE = (255, 255, 255, 255)
BORDER = (120, 132, 160)
TAB_UP = (226, 230, 240)
TAB_DOWN = (255, 255, 255)


def check_box(checked, size=13):
    def shade(px, py):
        inside = rounded_box(px - 0.5, py - 0.5, size - 1, size - 1, 2)
        pixel = over(WHITE[:3], coverage(inside + 0.5), (0, 0, 0, 0))
        pixel = over(BORDER, coverage(abs(inside) - 0.0), pixel)
        if checked:
            d = min(segment(px, py, 3.0, 6.5, 5.5, 9.0), segment(px, py, 5.5, 9.0, 10.0, 3.5))
            pixel = over(NAVY, coverage(d - 0.6), pixel)
        return pixel

    return raster(size, size, shade)


def tab(down, width=72, height=16):
    fill = TAB_DOWN if down else TAB_UP

    def shade(px, py):
        # Rounded at the top only: the tab stands on the page below it.
        inside = rounded_box(px - 0.5, py - 0.5 + 3, width - 1, height + 2, 3)
        pixel = over(fill, coverage(inside + 0.5), (0, 0, 0, 0))
        pixel = over(BORDER, coverage(abs(inside)), pixel)
        if down and py > height - 1:
            pixel = fill + (255,)
        return pixel

    return raster(width, height, shade)


def main(folder):
    img = os.path.join(folder, "img")
    os.makedirs(img, exist_ok=True)
    pictures = {
        "checkbox-unchecked.png": check_box(False),
        "checkbox-checked.png": check_box(True),
        os.path.join("img", "tabUp72.png"): tab(False),
        os.path.join("img", "tabDown72.png"): tab(True),
    }
    for name, data in pictures.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/skins/Quenby/default")
