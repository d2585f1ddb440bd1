#!/usr/bin/env python3
"""Draws the default theme's pictures of the buddy-list panes: the devices
button of the network-presence pane in its two states (the user's devices
shown, and folded away) and the star of an empty favorites pane. Writes them
as PNG files into the theme folder; run it after changing a shape or colour:

    tools/skin_pane_images.py resources/skins/Quenby/default
"""

import math
import sys

from skin_images import NAVY, coverage, over, png, rounded_box, segment

CLEAR = (0, 0, 0, 0)
PALE = (226, 230, 240)
LINE = (168, 178, 204)
STAR = (196, 204, 224)


def devices_button(shown, width=22, height=18):
    """Two small screens side by side on a rounded key, with a chevron that
    points up while the devices are shown and down while they are folded."""

    def shade(px, py):
        key = rounded_box(px - 0.5, py - 0.5, width - 1, height - 1, 3)
        pixel = over(LINE, coverage(key), CLEAR)
        pixel = over(PALE if shown else (244, 246, 250, 255)[:3], coverage(key + 1), pixel)
        screens = min(abs(rounded_box(px - 3, py - 4, 6, 5, 1)) - 0.6, abs(rounded_box(px - 7, py - 8, 6, 5, 1)) - 0.6)
        pixel = over(NAVY, coverage(screens), pixel)
        cx, cy = 17, 9
        if shown:
            d = min(segment(px, py, cx - 2.5, cy + 1.2, cx, cy - 1.3), segment(px, py, cx, cy - 1.3, cx + 2.5, cy + 1.2))
        else:
            d = min(segment(px, py, cx - 2.5, cy - 1.2, cx, cy + 1.3), segment(px, py, cx, cy + 1.3, cx + 2.5, cy - 1.2))
        return over(NAVY, coverage(d - 0.7), pixel)

    return png(width, height, [[shade(x + 0.5, y + 0.5) for x in range(width)] for y in range(height)])


def star_distance(px, py, cx, cy, outer, inner, points=5):
    """Signed distance, roughly, to a star outline's filled shape."""
    angle = math.atan2(py - cy, px - cx) + math.pi / 2
    sector = 2 * math.pi / points
    a = (angle % sector) - sector / 2
    r = math.hypot(px - cx, py - cy)
    # The edge between an outer tip and the inner corners, in the sector's frame.
    tip = (outer, 0.0)
    corner = (inner * math.cos(sector / 2), inner * math.sin(sector / 2))
    x, y = r * math.cos(a), abs(r * math.sin(a))
    ex, ey = corner[0] - tip[0], corner[1] - tip[1]
    cross = (x - tip[0]) * ey - (y - tip[1]) * ex
    length = math.hypot(ex, ey)
    return cross / length


def empty_favorites(size=48):
    """A pale star: the favorites pane with no one in it."""

    def shade(px, py):
        d = star_distance(px, py, size / 2, size / 2 + 1.5, size * 0.46, size * 0.2)
        pixel = over(LINE, coverage(abs(d) - 0.8), CLEAR)
        return over(STAR, coverage(d + 0.8), pixel)

    return png(size, size, [[shade(x + 0.5, y + 0.5) for x in range(size)] for y in range(size)])


def main(folder):
    def write(name, data):
        with open(f"{folder}/{name}", "wb") as out:
            out.write(data)

    write("devices-hidden.png", devices_button(False))
    write("devices-shown.png", devices_button(True))
    write("favorites-empty.png", empty_favorites())


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
