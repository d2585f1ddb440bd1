#!/usr/bin/env python3
"""Draws the default theme's emoticons, the pictures the conversation
windows show for the codes of emoticons.txt: a round face with eyes and a
mouth for each mood, and a few objects. Writes them as 19-pixel PNG files
into the theme's img/chatIM folder; run it after changing a shape or colour:

    tools/emoticon_images.py resources/skins/Quenby/default
"""

import math
import os
import sys

from skin_images import coverage, over, png, segment

SIZE = 19
C = 9.5  # the centre of the picture
CLEAR = (0, 0, 0, 0)
FACE = (255, 206, 64)
RIM = (196, 140, 20)
INK = (70, 46, 16)
WHITE = (255, 255, 255)
RED = (214, 48, 48)
PINK = (240, 120, 140)
BLUE = (70, 140, 230)
GREEN = (60, 160, 80)
BROWN = (120, 78, 40)
PURPLE = (130, 70, 170)
GREY = (120, 124, 132)
AMBER = (230, 160, 30)


def circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def arc_distance(px, py, cx, cy, r, start, end):
    """Distance to an arc of a circle, angles in degrees (0 right, 90 down)."""
    angle = math.degrees(math.atan2(py - cy, px - cx)) % 360
    lo, hi = start % 360, end % 360
    inside = lo <= angle <= hi if lo <= hi else (angle >= lo or angle <= hi)
    if inside:
        return abs(math.hypot(px - cx, py - cy) - r)
    ends = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in (start, end)]
    return min(math.hypot(px - x, py - y) for x, y in ends)


def stroke(distance, width=0.7):
    return coverage(distance - width)


def picture(shade):
    return png(SIZE, SIZE, [[shade(x + 0.5, y + 0.5) for x in range(SIZE)] for y in range(SIZE)])


def face(features, colour=FACE):
    """A round face; `features(px, py, pixel)` draws on it."""

    def shade(px, py):
        d = circle(px, py, C, C, 8.6)
        pixel = over(RIM, coverage(d), CLEAR)
        pixel = over(colour, coverage(d + 1.0), pixel)
        return features(px, py, pixel)

    return picture(shade)


def eyes(px, py, pixel, shape="dot"):
    for ex in (6.6, 12.4):
        if shape == "dot":
            pixel = over(INK, coverage(circle(px, py, ex, 7.4, 1.2)), pixel)
        elif shape == "closed":
            pixel = over(INK, stroke(arc_distance(px, py, ex, 8.2, 1.6, 200, 340), 0.55), pixel)
        elif shape == "happy":
            pixel = over(INK, stroke(arc_distance(px, py, ex, 8.4, 1.6, 190, 350), 0.6), pixel)
        elif shape == "wide":
            pixel = over(WHITE, coverage(circle(px, py, ex, 7.2, 1.9)), pixel)
            pixel = over(INK, coverage(circle(px, py, ex, 7.4, 0.9)), pixel)
    return pixel


def smile(px, py, pixel, r=4.4, cy=9.4):
    return over(INK, stroke(arc_distance(px, py, C, cy, r, 30, 150)), pixel)


def frown(px, py, pixel):
    return over(INK, stroke(arc_distance(px, py, C, 16.2, 3.8, 220, 320)), pixel)


def straight(px, py, pixel):
    return over(INK, stroke(segment(px, py, 6.5, 13.2, 12.5, 13.2)), pixel)


def wavy(px, py, pixel):
    y = 13.0 + 0.9 * math.sin((px - 6.0) * 1.4)
    d = abs(py - y) if 6.0 <= px <= 13.0 else 9
    return over(INK, stroke(d, 0.55), pixel)


def open_mouth(px, py, pixel, r=2.0, cy=13.0):
    pixel = over(INK, coverage(circle(px, py, C, cy, r)), pixel)
    return over(RED, coverage(circle(px, py, C, cy + 0.6, r - 0.9)), pixel)


def grin(px, py, pixel):
    # A wide open smile: a half disc under the eyes.
    d = max(circle(px, py, C, 10.4, 4.6), 10.4 - py)
    pixel = over(INK, coverage(d), pixel)
    return over(WHITE, coverage(max(d + 0.8, py - 12.2)), pixel)


def tongue(px, py, pixel):
    pixel = straight(px, py, pixel)
    return over(PINK, coverage(max(circle(px, py, 10.6, 14.2, 1.9), 13.3 - py)), pixel)


def tear(px, py, pixel):
    d = max(circle(px, py, 5.8, 11.6, 1.4), -(py - 9.0) - abs(px - 5.8) * 1.2)
    return over(BLUE, coverage(d), pixel)


def combine(*parts):
    def features(px, py, pixel):
        for part in parts:
            pixel = part(px, py, pixel)
        return pixel

    return features


def with_eyes(shape):
    return lambda px, py, pixel: eyes(px, py, pixel, shape)


def wink_eyes(px, py, pixel):
    pixel = over(INK, coverage(circle(px, py, 6.6, 7.4, 1.2)), pixel)
    return over(INK, stroke(segment(px, py, 11.0, 7.6, 13.8, 7.6), 0.6), pixel)


def brows(angle):
    def draw(px, py, pixel):
        for ex, sign in ((6.6, 1), (12.4, -1)):
            dy = sign * angle
            pixel = over(INK, stroke(segment(px, py, ex - 1.8, 4.6 - dy, ex + 1.8, 4.6 + dy), 0.55), pixel)
        return pixel

    return draw


def halo(px, py, pixel):
    """A blue ring over the head."""
    d = abs(math.hypot((px - C) / 5.0, (py - 2.0) / 1.6) - 1.0) * 1.6
    return over(BLUE, stroke(d, 0.6), pixel)


def horns(px, py, pixel):
    for hx, tip in ((4.2, 1.0), (14.8, 18.0)):
        d = segment(px, py, hx, 4.6, tip, 0.8)
        pixel = over(RED, coverage(d - 0.9), pixel)
    return pixel


def shades(px, py, pixel):
    for ex in (6.4, 12.6):
        pixel = over(INK, coverage(max(abs(px - ex) - 2.4, abs(py - 7.6) - 1.4)), pixel)
    return over(INK, stroke(segment(px, py, 4.0, 6.6, 15.0, 6.6), 0.5), pixel)


def blush(px, py, pixel):
    for cx in (4.8, 14.2):
        pixel = over(PINK, coverage(circle(px, py, cx, 10.8, 1.5)) * 0.8, pixel)
    return pixel


def party_hat(px, py, pixel):
    """A striped cone on the head with a ball at its tip."""
    cone = max(abs(px - 9.5) - (py - 0.6) * 0.9, py - 4.4)
    pixel = over(PURPLE if int(py) % 2 else GREEN, coverage(cone), pixel)
    return over(AMBER, coverage(circle(px, py, 9.5, 1.0, 1.0)), pixel)


def zzz(px, py, pixel):
    d = min(segment(px, py, 13.5, 1.2, 17.0, 1.2), segment(px, py, 17.0, 1.2, 13.5, 4.4),
            segment(px, py, 13.5, 4.4, 17.0, 4.4))
    return over(BLUE, stroke(d, 0.45), pixel)


def bandage(px, py, pixel):
    d = segment(px, py, 12.0, 2.6, 16.0, 6.6)
    pixel = over(WHITE, coverage(d - 1.3), pixel)
    return over(RED, coverage(circle(px, py, 14.0, 4.6, 0.7)), pixel)


def kiss(px, py, pixel):
    pixel = over(RED, coverage(min(circle(px, py, 8.7, 13.0, 1.1), circle(px, py, 10.3, 13.0, 1.1))), pixel)
    return pixel


def mug(px, py, half_width, half_height, centre_y, handle_x, handle_r, rim, fill):
    """A vessel with a handle on its right."""
    body = max(abs(px - 8.0) - half_width, abs(py - centre_y) - half_height)
    handle = abs(math.hypot(px - handle_x, py - 11.0) - handle_r) - 0.7
    d = min(body, max(handle, handle_x - 1.2 - px))
    return over(fill, coverage(body + 1.0), over(rim, coverage(d), CLEAR))


def cup():
    def shade(px, py):
        pixel = mug(px, py, 5.0, 5.0, 11.5, 14.2, 2.2, BROWN, WHITE)
        pixel = over(BROWN, coverage(max(abs(px - 8.0) - 3.8, abs(py - 8.4) - 0.9)), pixel)
        for sx in (6.0, 9.6):
            steam = abs(px - sx - 0.8 * math.sin(py * 1.3)) - 0.5
            pixel = over(GREY, coverage(max(steam, py - 5.0, 0.8 - py)), pixel)
        return pixel

    return picture(shade)


def moon():
    def shade(px, py):
        d = max(circle(px, py, C, C, 7.8), -circle(px, py, 12.6, 7.4, 6.6))
        return over(AMBER, coverage(d), CLEAR)

    return picture(shade)


def beer():
    def shade(px, py):
        pixel = mug(px, py, 4.6, 6.4, 11.0, 13.8, 2.4, GREY, AMBER)
        pixel = over(WHITE, coverage(max(abs(px - 8.0) - 4.6, abs(py - 5.4) - 1.4)), pixel)
        return pixel

    return picture(shade)


def thumb(up):
    def shade(px, py):
        qy = py if up else SIZE - py
        fist = max(abs(px - 9.5) - 4.6, abs(qy - 12.5) - 4.2)
        finger = max(abs(px - 7.2) - 1.8, abs(qy - 5.6) - 3.6)
        d = min(fist, finger) - 0.6
        pixel = over(RIM, coverage(d), CLEAR)
        pixel = over(FACE, coverage(d + 1.0), pixel)
        return over(GREEN if up else RED, coverage(max(abs(px - 16.0) - 1.2, abs(qy - 12.5) - 4.4)), pixel)

    return picture(shade)


def head_hitting():
    return face(combine(with_eyes("closed"), frown, bandage))


def sick():
    return face(combine(with_eyes("closed"), wavy), colour=(170, 210, 100))


# By picture, as emoticons.txt names them.
PICTURES = {
    "smile.png": lambda: face(combine(with_eyes("dot"), smile)),
    "wink.png": lambda: face(combine(wink_eyes, smile)),
    "unhappy.png": lambda: face(combine(with_eyes("dot"), frown)),
    "laughing.png": lambda: face(combine(with_eyes("happy"), grin)),
    "kiss.png": lambda: face(combine(with_eyes("closed"), kiss)),
    "coffee.png": cup,
    "mad.png": lambda: face(combine(with_eyes("dot"), brows(1.0), frown), colour=(240, 120, 70)),
    "moon.png": moon,
    "raspberry.png": lambda: face(combine(with_eyes("dot"), tongue)),
    "shock.png": lambda: face(combine(with_eyes("wide"), open_mouth)),
    "sick.png": sick,
    "beer.png": beer,
    "thumbsDown.png": lambda: thumb(False),
    "thumbsUp.png": lambda: thumb(True),
    "crying.png": lambda: face(combine(with_eyes("closed"), frown, tear)),
    "headhitting.png": head_hitting,
    "angel.png": lambda: face(combine(halo, with_eyes("happy"), smile)),
    "bigsmile.png": lambda: face(combine(with_eyes("dot"), grin)),
    "blushing.png": lambda: face(combine(with_eyes("happy"), blush, smile)),
    "cool.png": lambda: face(combine(shades, smile)),
    "devil.png": lambda: face(combine(horns, brows(-1.0), with_eyes("dot"), smile), colour=(226, 80, 70)),
    "party.png": lambda: face(combine(party_hat, with_eyes("happy"), open_mouth)),
    "sleepy.png": lambda: face(combine(with_eyes("closed"), straight, zzz)),
    "straightFace.png": lambda: face(combine(with_eyes("dot"), straight)),
    "worried.png": lambda: face(combine(with_eyes("dot"), brows(-0.8), wavy)),
}


def main(folder):
    target = os.path.join(folder, "img", "chatIM")
    os.makedirs(target, exist_ok=True)
    for name, draw in PICTURES.items():
        with open(os.path.join(target, name), "wb") as out:
            out.write(draw())


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/skins/Quenby/default")
