#!/usr/bin/env python3
"""Draws the pictures the simulated service serves for the entries of its
global address books: sixteen head-and-shoulders portraits (1.png to 16.png),
each its own background and clothing colour, into the folder given
(the demo scenario's pictures folder):

    tools/contact_pictures.py resources/scenarios/pictures
"""

import math
import os
import sys

from skin_images import coverage, over, png

SIZE = 96

BACKGROUNDS = [(203, 224, 244), (246, 221, 204), (214, 236, 214), (236, 220, 240), (250, 238, 196), (212, 230, 232),
               (240, 214, 214), (224, 224, 236)]
CLOTHES = [(52, 84, 140), (150, 72, 60), (60, 120, 84), (110, 70, 130), (170, 120, 40), (50, 110, 120),
           (140, 50, 70), (80, 80, 100)]
SKIN = [(241, 204, 170), (224, 172, 132), (198, 140, 100), (150, 100, 70)]
HAIR = [(60, 40, 30), (120, 80, 40), (30, 30, 30), (200, 170, 110)]


def portrait(index):
    background = BACKGROUNDS[index % len(BACKGROUNDS)] + (255,)
    clothes = CLOTHES[(index * 3) % len(CLOTHES)]
    skin = SKIN[(index // 2) % len(SKIN)]
    hair = HAIR[(index * 5 // 3) % len(HAIR)]
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            px, py = x + 0.5, y + 0.5
            colour = background
            # Shoulders: the top half of an ellipse at the bottom edge.
            shoulders = math.hypot((px - 48) / 36, (py - 104) / 30) * 30 - 30
            colour = over(clothes, coverage(shoulders), colour)
            # Neck, head and hair above it.
            neck = max(abs(px - 48) - 8, abs(py - 66) - 8)
            colour = over(skin, coverage(neck), colour)
            head = math.hypot(px - 48, (py - 42) * 0.9) - 20
            colour = over(skin, coverage(head), colour)
            hair_top = max(math.hypot(px - 48, py - 38) - 22, py - 34)
            colour = over(hair, coverage(hair_top), colour)
            row.append(colour)
        rows.append(row)
    return png(SIZE, SIZE, rows)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for i in range(16):
        with open(os.path.join(folder, "%d.png" % (i + 1)), "wb") as out:
            out.write(portrait(i))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
