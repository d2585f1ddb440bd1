#!/usr/bin/env python3
"""Draws the conversation view's toolbar pictures into the theme's img/im
folder: the font button (a letter A with a colour bar), the emoticon button
(a small face), the more button (three dots) and the send button's ground
(a rounded bar the text is written on). Run it after changing a shape:

    tools/im_images.py resources/skins/Quenby/default
"""

import math
import os
import sys

from skin_images import coverage, over, png, rounded_box, segment

CLEAR = (0, 0, 0, 0)
INK = (60, 72, 96)
FACE = (255, 206, 64)
RIM = (196, 140, 20)
RED = (214, 48, 48)


def picture(width, height, shade):
    return png(width, height, [[shade(x + 0.5, y + 0.5) for x in range(width)] for y in range(height)])


def font_button(px, py):
    d = min(segment(px, py, 5, 14, 9.5, 3), segment(px, py, 9.5, 3, 14, 14), segment(px, py, 7, 10, 12, 10))
    pixel = over(INK, coverage(d - 0.8), CLEAR)
    if 15.5 <= py <= 17.5 and 3 <= px <= 16:
        pixel = over(RED, 1.0, pixel)
    return pixel


def emoticon_button(px, py):
    d = math.hypot(px - 9.5, py - 9.5) - 7.5
    pixel = over(FACE, coverage(d), CLEAR)
    pixel = over(RIM, coverage(abs(d) - 0.6), pixel)
    for ex in (7, 12):
        pixel = over(INK, coverage(math.hypot(px - ex, py - 7.5) - 1.1), pixel)
    angle = math.degrees(math.atan2(py - 9, px - 9.5))
    if 20 <= angle <= 160:
        pixel = over(INK, coverage(abs(math.hypot(px - 9.5, py - 9) - 4.2) - 0.6), pixel)
    return pixel


def more_button(px, py):
    pixel = CLEAR
    for cx in (4.5, 9.5, 14.5):
        pixel = over(INK, coverage(math.hypot(px - cx, py - 10) - 1.6), pixel)
    return pixel


def send_button(px, py):
    d = rounded_box(px - 0.5, py - 0.5, 60, 19, 4)
    pixel = over((236, 240, 246), coverage(d), CLEAR)
    return over((150, 160, 180), coverage(abs(d) - 0.5), pixel)


def main():
    folder = os.path.join(sys.argv[1] if len(sys.argv) > 1 else ".", "img", "im")
    os.makedirs(folder, exist_ok=True)
    pictures = {
        "fontButton.png": (19, 19, font_button),
        "emoticonButton.png": (19, 19, emoticon_button),
        "moreButton.png": (19, 19, more_button),
        "sendButton.png": (61, 20, send_button),
    }
    for name, (width, height, shade) in pictures.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(picture(width, height, shade))


if __name__ == "__main__":
    main()
