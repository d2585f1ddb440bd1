#!/usr/bin/env python3
"""Draws the application images of the make-session dialog's buddy tree: the
group folder and the presence lights of the classic and the new presence
images, 16 x 16, into the default theme's Images/Application folder. Run it
after changing a shape or colour:

    tools/buddy_tree_images.py resources/skins/Quenby/default
"""

import os
import sys

from skin_images import (AMBER, BLUE, BRIGHT_GREEN, GREEN, GREY, MUTED_GREEN, RED, YELLOW, folder_icon,
                         presence_icon)

# Name, colour, mark, hollow; in the order of the tree's image list after the
# folder.
PRESENCE = (
    ("unknown.png", GREY, "dot", False),
    ("unavailable.png", GREY, None, True),
    ("away.png", AMBER, "clock", False),
    ("connected.png", GREEN, None, False),
    ("active_available.png", BRIGHT_GREEN, "check", False),
    ("active_on_phone.png", RED, "phone", False),
    ("new_presence_available.png", GREEN, "check", False),
    ("new_presence_away.png", AMBER, "clock", False),
    ("new_presence_busy.png", RED, None, False),
    ("new_presence_dnd.png", RED, "bar", False),
    ("new_presence_personal.png", YELLOW, None, False),
    ("new_presence_onThePhone.png", RED, "phone", False),
    ("new_presence_inactive.png", MUTED_GREEN, "clock", False),
    ("new_presence_unknown.png", GREY, "dot", False),
    ("new_presence_cantDetermine.png", GREY, "dash", False),
    ("new_presence_forbidden.png", GREY, "cross", False),
    ("new_presence_pending.png", BLUE, None, False),
)


def main(folder):
    images = os.path.join(folder, "Images", "Application")
    os.makedirs(images, exist_ok=True)
    with open(os.path.join(images, "folder_closed.png"), "wb") as out:
        out.write(folder_icon(16, False))
    for name, colour, mark, hollow in PRESENCE:
        with open(os.path.join(images, name), "wb") as out:
            out.write(presence_icon(16, colour, mark, hollow))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/skins/Quenby/default")
