#!/usr/bin/env python3
"""Draws the default theme's pictures of the extended tree's rows: the
contact states (a person in the state's colour, with a badge for the note),
the devices, the head icons, the group chevrons, the chat rooms and the
kinds of share. Writes them as PNG files into the theme folder; run it after
changing a shape or colour:

    tools/skin_row_images.py resources/skins/Quenby/default
"""

import math
import sys

from skin_images import (AMBER, BLUE, GREEN, GREY, MUTED_GREEN, NAVY, RED, WHITE, coverage, mark_distance, over,
                         png, rounded_box, segment)

DARK_GREY = (100, 104, 110)
CLEAR = (0, 0, 0, 0)


def picture(size, shade):
    """shade(px, py) -> RGBA for each pixel centre."""
    return png(size, size, [[shade(x + 0.5, y + 0.5) for x in range(size)] for y in range(size)])


def person(px, py, colour, pixel, hollow=False):
    """A head and shoulders filling a 16-pixel cell."""
    head = math.hypot(px - 7, py - 5) - 3.2
    body = max(math.hypot((px - 7) / 1.25, py - 15.5) - 5.2, py - 15.5)
    d = min(head, body)
    if hollow:
        d = abs(d + 0.6) - 0.6
    rim = tuple(round(v * 0.78) for v in colour)
    pixel = over(rim, coverage(d), pixel)
    if not hollow:
        pixel = over(colour, coverage(d + 0.9), pixel)
    return pixel


def contact(colour, badge=None, mark=None, hollow=False):
    """A person in `colour`; a round badge of `badge` colour with a white
    mark at the lower right when the state has a note."""
    centre = (11.5, 11.5)

    def shade(px, py):
        pixel = person(px, py, colour, CLEAR, hollow)
        if badge:
            d = math.hypot(px - centre[0], py - centre[1])
            pixel = over(WHITE, coverage(d - 4.5), pixel)
            pixel = over(badge, coverage(d - 3.6), pixel)
            if mark:
                pixel = over(WHITE, coverage(mark_distance(mark, px, py, *centre, scale=0.62)), pixel)
        return pixel

    return picture(16, shade)


# By icon index, as the rows choose them: 0 unknown, 1 unavailable, 2
# connected with a note, 3 connected, 4 available, 5 on the phone; then the
# extended set: 6 available, 7 away, 8 busy, 9 do not disturb, 10 another
# note, 11 on the computer phone, 12 inactive, 13 unknown, 14 cannot tell,
# 15 available on a mobile, 16 on the phone, 17 not connected, 18 roaming,
# 19 not found or refused, 20 waiting for authorization.
STATUS = (
    (GREY, None, "question", True), (GREY, None, None, True), (GREEN, AMBER, "dot", False),
    (GREEN, None, None, False), (GREEN, GREEN, "check", False), (GREEN, RED, "phone", False),
    (GREEN, GREEN, "check", False), (AMBER, AMBER, "clock", False), (RED, RED, None, False),
    (RED, RED, "bar", False), (GREEN, AMBER, "dot", False), (GREEN, RED, "phone", False),
    (MUTED_GREEN, AMBER, "clock", False), (GREY, GREY, "question", True), (GREY, GREY, "dash", False),
    (GREEN, BLUE, "wave", False), (RED, RED, "phone", False), (GREY, None, None, True),
    (GREEN, BLUE, "wave", False), (GREY, RED, "cross", True), (GREY, AMBER, "clock", True),
)


def device(kind, colour):
    """16-pixel device outlines: a computer, a mobile, a desk phone, a box."""

    def shade(px, py):
        if kind == "computer":
            d = min(abs(rounded_box(px - 1, py - 2, 14, 9, 1.5)) - 0.7,
                    segment(px, py, 8, 11.5, 8, 13.5) - 0.7, segment(px, py, 5, 14, 11, 14) - 0.7)
        elif kind == "mobile":
            d = min(abs(rounded_box(px - 4.5, py - 1, 7, 14, 1.8)) - 0.7, segment(px, py, 7, 12.3, 9, 12.3) - 0.5)
        elif kind == "phone":
            d = min(abs(rounded_box(px - 1.5, py - 6, 13, 8, 1.5)) - 0.7,
                    segment(px, py, 2, 4, 14, 4) - 1.2, segment(px, py, 2, 4, 3.5, 6.5) - 0.9,
                    segment(px, py, 14, 4, 12.5, 6.5) - 0.9, math.hypot(px - 8, py - 10) - 1.6)
        else:
            d = min(abs(rounded_box(px - 2, py - 3, 12, 10, 2)) - 0.7, segment(px, py, 5, 8, 11, 8) - 0.6)
        return over(colour, coverage(d), CLEAR)

    return picture(16, shade)


def chevron(pointing, colour, size=9):
    def shade(px, py):
        c = size / 2
        if pointing == "right":
            d = min(segment(px, py, c - 1.5, c - 3, c + 1.5, c), segment(px, py, c + 1.5, c, c - 1.5, c + 3))
        else:
            d = min(segment(px, py, c - 3, c - 1.5, c, c + 1.5), segment(px, py, c, c + 1.5, c + 3, c - 1.5))
        return over(colour, coverage(d - 0.75), CLEAR)

    return picture(size, shade)


def chat_room(colour):
    def shade(px, py):
        back = rounded_box(px - 1, py - 1, 10, 7, 2.5)
        front = rounded_box(px - 5, py - 6, 10, 7, 2.5)
        tail = segment(px, py, 12, 12.5, 13, 15) - 0.8
        pixel = over(tuple(round(v + (255 - v) * 0.45) for v in colour), coverage(back), CLEAR)
        pixel = over(WHITE, coverage(min(front, tail) - 1), pixel)
        return over(colour, coverage(min(front, tail)), pixel)

    return picture(16, shade)


def padlock_distance(px, py, x, y, scale=1.0):
    """A padlock whose body's top-left corner is at (x, y): a body 8 wide and
    6 high under a shackle; the signed distance to its outline."""
    body = rounded_box((px - x) / scale, (py - y) / scale, 8, 6, 1.2) * scale
    ring = abs(math.hypot((px - x - 4 * scale) / scale, (py - y) / scale) - 2.6) * scale - 0.75 * scale
    ring = max(ring, py - y)  # only the arch above the body
    return min(body, ring)


def padlock(colour):
    """The lock of a room that asks for a password."""

    def shade(px, py):
        d = padlock_distance(px, py, 4, 7.5)
        pixel = over(colour, coverage(d), CLEAR)
        hole = math.hypot(px - 8, py - 10) - 1.0
        return over(WHITE, coverage(hole), pixel) if d < 0 else pixel

    return picture(16, shade)


def chat_room_locked(colour, lock_colour):
    """The room's bubbles with a small padlock at the bottom right."""

    def shade(px, py):
        back = rounded_box(px - 1, py - 1, 10, 7, 2.5)
        front = rounded_box(px - 5, py - 6, 10, 7, 2.5)
        pixel = over(tuple(round(v + (255 - v) * 0.45) for v in colour), coverage(back), CLEAR)
        pixel = over(WHITE, coverage(front - 1), pixel)
        pixel = over(colour, coverage(front), pixel)
        d = padlock_distance(px, py, 8.5, 9.5, 0.85)
        pixel = over(WHITE, coverage(d - 1), pixel)
        return over(lock_colour, coverage(d), pixel)

    return picture(16, shade)


def share(kind):
    """24-pixel pictures of the kinds of share."""

    def shade(px, py):
        pixel = CLEAR
        if kind == "file":
            page = max(rounded_box(px - 4, py - 2, 16, 20, 1), (px - 14) + (6 - py))
            pixel = over(DARK_GREY, coverage(page), pixel)
            pixel = over(WHITE, coverage(page + 1), pixel)
            for y in (9, 12, 15, 18):
                pixel = over(GREY, coverage(segment(px, py, 7, y, 17, y) - 0.5), pixel)
        elif kind == "clipboard":
            board = rounded_box(px - 4, py - 3, 16, 19, 2)
            pixel = over(NAVY, coverage(board), pixel)
            pixel = over(WHITE, coverage(rounded_box(px - 6, py - 6, 12, 14, 0.5)), pixel)
            pixel = over(GREY, coverage(rounded_box(px - 8, py - 1.5, 8, 4, 1.5)), pixel)
        elif kind == "web":
            d = math.hypot(px - 12, py - 12)
            pixel = over(BLUE, coverage(d - 9), pixel)
            lines = min(abs(d - 9), abs(px - 12), abs(py - 12), abs(math.hypot((px - 12) * 2.2, py - 12) - 9))
            pixel = over(WHITE, coverage(lines - 0.5), pixel)
        elif kind == "whiteboard":
            pixel = over(DARK_GREY, coverage(rounded_box(px - 2, py - 3, 20, 15, 1)), pixel)
            pixel = over(WHITE, coverage(rounded_box(px - 3, py - 4, 18, 13, 0.5)), pixel)
            pixel = over(RED, coverage(abs(py - 10 - 2.5 * math.sin((px - 5) / 2.2)) - 0.8 if 5 < px < 19 else 9), pixel)
            pixel = over(DARK_GREY, coverage(min(segment(px, py, 8, 18, 6, 22), segment(px, py, 16, 18, 18, 22)) - 0.8),
                         pixel)
        elif kind == "application":
            pixel = over(NAVY, coverage(rounded_box(px - 2, py - 3, 20, 17, 1.5)), pixel)
            pixel = over(WHITE, coverage(rounded_box(px - 3, py - 7, 18, 12, 0.5)), pixel)
            pixel = over(BLUE, coverage(rounded_box(px - 5, py - 9, 8, 6, 0.5)), pixel)
        else:
            arrows = min(segment(px, py, 4, 9, 18, 9), segment(px, py, 14, 5, 18, 9), segment(px, py, 14, 13, 18, 9),
                         segment(px, py, 6, 15, 20, 15), segment(px, py, 10, 11, 6, 15), segment(px, py, 10, 19, 6, 15))
            pixel = over(NAVY, coverage(arrows - 1), pixel)
        return pixel

    return picture(24, shade)


def main(folder):
    def write(name, data):
        with open(f"{folder}/{name}", "wb") as out:
            out.write(data)

    for index, (colour, badge, mark, hollow) in enumerate(STATUS):
        write(f"contact-{index:02d}.png", contact(colour, badge, mark, hollow))
    # The panes give 0 to this client, 2 to a desk phone, 4 to a mobile and 6
    # to any other device; each odd entry is its greyed look.
    for index, (kind, colour) in enumerate((("computer", NAVY), ("computer", GREY), ("phone", NAVY),
                                            ("phone", GREY), ("mobile", NAVY), ("mobile", GREY),
                                            ("box", NAVY), ("box", GREY))):
        write(f"device-{index}.png", device(kind, colour))
    write("head-online.png", picture(16, lambda px, py: person(px, py, NAVY, CLEAR)))
    write("head-offline.png", picture(16, lambda px, py: person(px, py, GREY, CLEAR, True)))
    write("group-collapsed.png", chevron("right", NAVY))
    write("group-expanded.png", chevron("down", NAVY))
    write("chatroom.png", chat_room(NAVY))
    write("chatroom-full.png", chat_room(GREY))
    # A room that asks for a password, in the room lists and the room grid.
    write("chatroom-locked.png", chat_room_locked(NAVY, AMBER))
    write("lock.png", padlock(NAVY))
    for index, kind in enumerate(("file", "clipboard", "web", "whiteboard", "application", "other")):
        write(f"share-{index}.png", share(kind))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/skins/Quenby/default")
