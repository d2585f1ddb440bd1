#!/usr/bin/env python3
"""Draws the whiteboard window's tool and pen-width buttons (each in its
normal, hovered and pressed look) into the default theme. Run it after
changing a shape or colour:

    tools/whiteboard_images.py resources/skins/Quenby/default
"""

import math
import os
import sys

from skin_images import coverage, over, raster, rounded_box, segment

SIZE = 26
INK = (32, 48, 96)
RED = (200, 40, 40)
LOOKS = {
    "": ((246, 247, 251), (196, 202, 216)),
    "-hover": ((226, 232, 246), (120, 140, 190)),
    "-pressed": ((196, 208, 234), (32, 48, 96)),
}


def polygon_distance(px, py, points):
    """Distance to the outline of a closed polygon, negative inside."""
    edge = min(segment(px, py, *points[i], *points[(i + 1) % len(points)]) for i in range(len(points)))
    inside = False
    for i in range(len(points)):
        (ax, ay), (bx, by) = points[i], points[(i + 1) % len(points)]
        if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return -edge if inside else edge


PENTAGON = [(13, 5), (21, 11), (18, 21), (8, 21), (5, 11)]
ARROW = [(8, 4), (8, 20), (12, 16), (15, 22), (17, 21), (14, 15), (19, 15)]


def tool_mark(kind, px, py):
    """Distance to the tool's mark and its colour."""
    if kind == "select":
        return polygon_distance(px, py, ARROW), INK
    if kind == "line":
        return segment(px, py, 6, 20, 20, 6) - 1.0, INK
    if kind in ("emptyoval", "solidoval"):
        d = math.hypot((px - 13) / 8.5, (py - 13) / 6.5) * 7.5 - 7.5
        return (abs(d) - 0.9 if kind == "emptyoval" else d), INK
    if kind in ("emptyrect", "solidrect"):
        d = rounded_box(px - 5, py - 7, 16, 12, 0.5)
        return (abs(d) - 0.9 if kind == "emptyrect" else d), INK
    if kind in ("emptypolygon", "solidpolygon"):
        d = polygon_distance(px, py, PENTAGON)
        return (abs(d) - 0.9 if kind == "emptypolygon" else d), INK
    if kind == "text":
        d = min(segment(px, py, 7, 21, 13, 5), segment(px, py, 13, 5, 19, 21), segment(px, py, 9.5, 15, 16.5, 15))
        return d - 1.1, INK
    if kind == "delete":
        return min(segment(px, py, 7, 7, 19, 19), segment(px, py, 19, 7, 7, 19)) - 1.3, RED
    raise ValueError(kind)


def button(width, height, look, mark):
    face, edge = LOOKS[look]

    def shade(px, py):
        box = rounded_box(px, py, width, height, 3)
        pixel = over(edge, coverage(box), (0, 0, 0, 0))
        pixel = over(face, coverage(box + 1), pixel)
        d, colour = mark(px, py)
        return over(colour, coverage(d), pixel)
    return raster(width, height, shade)


TOOLS = ["select", "line", "emptyoval", "solidoval", "emptyrect", "solidrect", "emptypolygon", "solidpolygon",
         "text", "delete"]


def main(folder):
    for kind in TOOLS:
        for look in LOOKS:
            with open(os.path.join(folder, f"wb-{kind}{look}.png"), "wb") as out:
                out.write(button(SIZE, SIZE, look, lambda px, py, k=kind: tool_mark(k, px, py)))
    for width in range(1, 6):
        for look in LOOKS:
            mark = (lambda px, py, w=width: (segment(px, py, 8, 9, 46, 9) - w / 2, INK))
            with open(os.path.join(folder, f"wb-width{width}{look}.png"), "wb") as out:
                out.write(button(54, 18, look, mark))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/skins/Quenby/default")
