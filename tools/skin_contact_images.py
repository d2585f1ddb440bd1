#!/usr/bin/env python3
"""Draws the default theme's pictures of the contact widgets: the kinds of
address in the dial fields' drop list (SIP address, work, home, mobile,
pager), the card's buddy and trusted marks and the card's picture of a
contact without a photo. Writes them into the theme's img/contacts folder:

    tools/skin_contact_images.py resources/skins/Quenby/default
"""

import math
import os
import sys

from skin_images import coverage, over, rounded_box, segment
from skin_row_images import picture

CLEAR = (0, 0, 0, 0)
BLUE = (44, 82, 160)
TEAL = (28, 140, 150)
AMBER = (214, 150, 30)
GREEN = (56, 150, 70)
GREY = (150, 156, 168)
LIGHT = (226, 230, 240)
WHITE = (255, 255, 255)


def box(px, py, x, y, w, h, r):
    return rounded_box(px - x, py - y, w, h, r)


def sip(px, py):
    """An "@": a ring with a dot and a tail."""
    ring = abs(math.hypot(px - 8.5, py - 8.5) - 6.2) - 0.9
    dot = abs(math.hypot(px - 8.5, py - 8.5) - 2.4) - 0.9
    tail = segment(px, py, 10.9, 8.5, 10.9, 10.8) - 0.9
    return over(BLUE, coverage(min(ring, dot, tail)), CLEAR)


def work(px, py):
    """A briefcase."""
    body = box(px, py, 2, 6, 13, 9, 1.5)
    handle = abs(box(px, py, 6, 3, 5, 5, 1.2)) - 0.8
    pixel = over(AMBER, coverage(min(body, max(handle, py - 6.5))), CLEAR)
    return over(WHITE, coverage(segment(px, py, 2.5, 10, 14.5, 10) - 0.5), pixel) if body < 0 else pixel


def home(px, py):
    """A house: a roof over a body with a door."""
    roof = min(segment(px, py, 1.5, 8.5, 8.5, 2), segment(px, py, 8.5, 2, 15.5, 8.5)) - 1.0
    body = box(px, py, 3.5, 8, 10, 7.5, 0.5)
    door = box(px, py, 7.3, 10.5, 2.6, 5, 0.3)
    pixel = over(GREEN, coverage(min(roof, body)), CLEAR)
    return over(WHITE, coverage(door), pixel) if body < 0 else pixel


def mobile(px, py):
    """A mobile phone: a tall body with its screen."""
    body = box(px, py, 4.5, 1, 8, 15, 1.8)
    screen = box(px, py, 6, 3, 5, 8, 0.4)
    key = math.hypot(px - 8.5, py - 13.3) - 0.9
    pixel = over(TEAL, coverage(body), CLEAR)
    return over(WHITE, coverage(min(screen, key)), pixel) if body < 0 else pixel


def pager(px, py):
    """A pager: a wide body with a line of text on its screen."""
    body = box(px, py, 1, 4, 15, 10, 2)
    screen = box(px, py, 3, 6, 11, 4, 0.4)
    pixel = over(GREY, coverage(body), CLEAR)
    if body < 0:
        pixel = over(WHITE, coverage(screen), pixel)
        pixel = over(GREY, coverage(segment(px, py, 4.5, 8, 10.5, 8) - 0.5), pixel)
    return pixel


def star(px, py):
    """The buddy mark: a five-pointed star."""
    cx, cy = 8.5, 9.2
    points = []
    for i in range(10):
        r = 7.6 if i % 2 == 0 else 3.2
        a = -math.pi / 2 + i * math.pi / 5
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    edges = list(zip(points, points[1:] + points[:1]))
    d = min(segment(px, py, *a, *b) for a, b in edges)
    inside = False
    for (ax, ay), (bx, by) in edges:
        if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return over(AMBER, coverage(-d if inside else d), CLEAR)


def shield(px, py):
    """The trusted mark: a shield with a tick."""
    top = 1.5
    half = 6.5 if py < 9 else 6.5 * max(0.0, (15.5 - py) / 6.5)
    d = max(abs(px - 8.5) - half, top - py, py - 15.5)
    pixel = over(BLUE, coverage(d), CLEAR)
    tick = min(segment(px, py, 5.3, 8.5, 7.7, 11), segment(px, py, 7.7, 11, 11.8, 5.8)) - 0.9
    return over(WHITE, coverage(tick), pixel) if d < 0 else pixel


def photo(size):
    """A person's outline on a light card, for contacts without a photo."""
    def shade(px, py):
        s = size / 64
        pixel = over(LIGHT, coverage(box(px, py, 0, 0, size, size, 4 * s)), CLEAR)
        head = math.hypot(px - 32 * s, py - 24 * s) - 11 * s
        body = max(math.hypot((px - 32 * s) / 1.3, py - 62 * s) - 20 * s, py - 62 * s)
        return over(GREY, coverage(min(head, body)), pixel)
    return picture(size, shade)


ROW_ICONS = (("sipIcon.png", sip), ("workIcon.png", work), ("homeIcon.png", home),
             ("mobileIcon.png", mobile), ("pagerIcon.png", pager), ("buddyIcon.png", star),
             ("trustedIcon.png", shield))


def main(folder):
    target = os.path.join(folder, "img", "contacts")
    os.makedirs(target, exist_ok=True)
    for name, shade in ROW_ICONS:
        with open(os.path.join(target, name), "wb") as out:
            out.write(picture(17, shade))
    with open(os.path.join(target, "noPhoto.png"), "wb") as out:
        out.write(photo(64))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/skins/Quenby/default")
