#!/usr/bin/env python3
"""Draws the call panel's button pictures (answer, decline, ignore, hang-up,
hold, mute, transfer, conference, park, dial pad, redial, camera, more and
the voice-mail keys) as 16-pixel PNG files into the theme's Images/CallView
folder. Each picture is a few strokes and shapes measured as distances, in
white for the coloured call buttons and in navy for the others. Run it after
changing a shape:

    tools/call_view_images.py resources/skins/Quenby/default
"""

import math
import os
import sys

from skin_images import NAVY, arc, coverage, over, raster, rounded_box, segment, triangle_distance

WHITE = (255, 255, 255)
SIZE = 16


def stroke(ax, ay, bx, by, width):
    return lambda px, py: segment(px, py, ax, ay, bx, by) - width / 2


def disc(cx, cy, r):
    return lambda px, py: math.hypot(px - cx, py - cy) - r


def ring(cx, cy, r, width, start=0, end=360):
    if start == 0 and end == 360:
        return lambda px, py: abs(math.hypot(px - cx, py - cy) - r) - width / 2
    return lambda px, py: arc(px, py, cx, cy, r, start, end) - width / 2


def box(x, y, w, h, r=1.0):
    return lambda px, py: rounded_box(px - x, py - y, w, h, r)


def triangle(a, b, c):
    return lambda px, py: triangle_distance(px, py, a, b, c)


def handset(rotation):
    """The handset of the main window's call button, turned by `rotation`
    degrees around the picture's centre."""
    c = SIZE / 2
    scale = SIZE / 20
    cx, cy, r = c + 2.5 * scale, c - 2.5 * scale, 8.5 * scale
    shapes = [ring(cx, cy, r, 3 * scale, 150, 300)]
    for angle in (150, 300):
        ux, uy = math.cos(math.radians(angle)), -math.sin(math.radians(angle))
        shapes.append(stroke(cx + r * ux, cy + r * uy, cx + (r - 4.5 * scale) * ux, cy + (r - 4.5 * scale) * uy,
                             4.6 * scale))
    turn = math.radians(rotation)

    def shape(px, py):
        x, y = px - c, py - c
        rx = x * math.cos(turn) + y * math.sin(turn) + c
        ry = -x * math.sin(turn) + y * math.cos(turn) + c
        return min(s(rx, ry) for s in shapes)
    return [shape]


def slash():
    return [stroke(2.5, 2.5, 13.5, 13.5, 1.6)]


def arrow_right(y):
    return [stroke(2.5, y, 11, y, 1.8), triangle((9.5, y - 4), (9.5, y + 4), (14.5, y))]


SHAPES = {
    "answer": handset(0),
    "hangup": handset(135),
    "decline": handset(135) + slash(),
    "ignore": [ring(8, 8.5, 4.5, 1.6, 0, 180), stroke(3.5, 8.5, 3.5, 11.5, 1.6), stroke(12.5, 8.5, 12.5, 11.5, 1.6),
               stroke(2.5, 12, 13.5, 12, 1.6), disc(8, 14, 1.4)] + slash(),
    "hold": [box(4, 3, 3, 10), box(9, 3, 3, 10)],
    "mute": [box(6, 1.5, 4, 8, 2), ring(8, 7.5, 4.5, 1.4, 180, 360), stroke(8, 12, 8, 14.5, 1.4),
             stroke(5, 14.5, 11, 14.5, 1.4)] + slash(),
    "transfer": arrow_right(5) + [stroke(13.5, 11, 5, 11, 1.8), triangle((6.5, 7), (6.5, 15), (1.5, 11))],
    "conference": [disc(8, 4.5, 2.3), disc(3.5, 7, 1.9), disc(12.5, 7, 1.9), box(4.5, 8.5, 7, 6, 2.5),
                   box(0.5, 10, 5.5, 4.5, 2), box(10, 10, 5.5, 4.5, 2)],
    "park": [stroke(5, 2.5, 5, 14, 2), ring(7.5, 6.25, 3.4, 2, 270, 450), stroke(5, 2.85, 7.5, 2.85, 2),
             stroke(5, 9.65, 7.5, 9.65, 2)],
    "dialpad": [disc(3.5 + 4.5 * col, 2.5 + 3.7 * row, 1.35) for row in range(4) for col in range(3)],
    "redial": [ring(8, 8.5, 5, 1.8, 0, 300), triangle((12.5, 0.5), (15, 6.5), (9, 5))],
    "camera": [box(1, 4, 10, 8, 1.5), triangle((10, 8), (15, 4), (15, 12))],
    "more": [disc(3, 8, 1.6), disc(8, 8, 1.6), disc(13, 8, 1.6)],
    "audio": [box(1.5, 5.5, 3.5, 5, 0.5), triangle((4, 8), (9, 2.5), (9, 13.5)), ring(8, 8, 4.5, 1.4, -50, 50),
              ring(8, 8, 7, 1.4, -50, 50)],
    "previous": [triangle((8, 3), (8, 13), (2, 8)), triangle((14, 3), (14, 13), (8, 8))],
    "next": [triangle((2, 3), (2, 13), (8, 8)), triangle((8, 3), (8, 13), (14, 8))],
    "play": [triangle((4, 2.5), (4, 13.5), (13.5, 8))],
    "delete": [stroke(3.5, 3.5, 12.5, 12.5, 2), stroke(12.5, 3.5, 3.5, 12.5, 2)],
    "reply": [triangle((6.5, 2), (6.5, 11), (1, 6.5)), ring(10, 11.5, 5, 1.8, 0, 90), stroke(6, 6.5, 10, 6.5, 1.8)],
    "callback": handset(0),
}

# The picture files: the coloured call buttons carry white pictures.
WHITE_ON = {"answer", "hangup", "decline"}


def picture(name, colour):
    shapes = SHAPES[name]

    def shade(px, py):
        return over(colour, coverage(min(s(px, py) for s in shapes)), (0, 0, 0, 0))
    return raster(SIZE, SIZE, shade)


def main(theme):
    folder = os.path.join(theme, "Images", "CallView")
    os.makedirs(folder, exist_ok=True)
    for name in SHAPES:
        with open(os.path.join(folder, f"call-{name}.png"), "wb") as out:
            out.write(picture(name, WHITE if name in WHITE_ON else NAVY))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/skins/Quenby/default")
