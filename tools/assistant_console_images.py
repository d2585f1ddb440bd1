#!/usr/bin/env python3
"""Draws the default theme's pictures of the assistant console: the call
states of an attended user's calls (ringing, talking, parked, held) and the
picture of a party that has none. Writes them as PNG files into the theme
folder; run it after changing a shape or colour:

    tools/assistant_console_images.py resources/skins/Quenby/default
"""

import math
import sys

from skin_images import AMBER, BLUE, GREEN, GREY, coverage, over, png, presence_icon, rounded_box

# By the console's call-state image index: 0 ringing, 1 talking, 2 parked, 3 held.
CALL_STATES = (
    ("call-state-ringing.png", AMBER, "phone"),
    ("call-state-talking.png", GREEN, "phone"),
    ("call-state-parked.png", BLUE, "clock"),
    ("call-state-held.png", GREY, "bar"),
)

CARD = (232, 236, 244)
FIGURE = (150, 160, 182)


def party_picture(width=60, height=60):
    """A head and shoulders on a soft card: the party without a picture."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            px, py = x + 0.5, y + 0.5
            pixel = (0, 0, 0, 0)
            pixel = over(CARD, coverage(rounded_box(px, py, width, height, 8)), pixel)
            head = math.hypot(px - width / 2, py - height * 0.38) - height * 0.17
            body = max(math.hypot((px - width / 2) / 1.35, py - height * 1.02) - height * 0.36, py - height + 4)
            d = min(head, body)
            pixel = over(FIGURE, coverage(d), pixel)
            row.append(pixel)
        rows.append(row)
    return png(width, height, rows)


def main(folder):
    def write(name, data):
        with open(f"{folder}/{name}", "wb") as out:
            out.write(data)

    for name, colour, mark in CALL_STATES:
        write(name, presence_icon(16, colour, mark))
    write("party-nopicture.png", party_picture())


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/skins/Quenby/default")
