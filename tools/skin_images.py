#!/usr/bin/env python3
"""Draws the default theme's small pictures that are plain shapes (the
collapse button of a section in its three looks, the presence lights,
the status control's drop-down arrow, the call-log arrows, the location
tree's folders and dot, the sign-in window's close cross and the main
window's feature buttons) and writes them
as PNG files into the theme folder; with --splash it draws the start-up splash
logo (logo.png, with the text layout beside it in logo.png.nfo) and the About
box's background instead. Run it after changing a shape or colour:

    tools/skin_images.py resources/skins/Quenby/default
    tools/skin_images.py --splash resources

The call panel's button pictures are drawn by call_view_images.py.

With --tray-icons it draws the main window's icons for the notification
area (the application's mark and the user's presence) as .ico files:

    tools/skin_images.py --tray-icons resources/skins/Quenby/default/img

It also draws the message box's icons (information, warning, error,
question) as the C++ table the platform's message box is built with:

    tools/skin_images.py --message-box-icons platform/mfc/src/MessageBoxIcons.inc
"""

import math
import os
import struct
import sys
import zlib

NAVY = (32, 48, 96)
HOVER = (200, 210, 232)
PRESSED = (170, 184, 214)


def png(width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples."""
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def coverage(distance):
    return max(0.0, min(1.0, 0.5 - distance))


def segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def rounded_box(px, py, w, h, r):
    qx = abs(px - w / 2) - (w / 2 - r)
    qy = abs(py - h / 2) - (h / 2 - r)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def over(top, alpha, bottom):
    """Straight alpha `top` with coverage `alpha` over the RGBA `bottom`."""
    a = alpha + bottom[3] / 255 * (1 - alpha)
    if a == 0:
        return (0, 0, 0, 0)
    rgb = tuple(round((t * alpha + b * bottom[3] / 255 * (1 - alpha)) / a) for t, b in zip(top, bottom[:3]))
    return rgb + (round(a * 255),)


def collapse_button(size, background):
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            pixel = (0, 0, 0, 0)
            if background:
                pixel = over(background, coverage(rounded_box(px, py, size, size, 3)), pixel)
            # A chevron pointing up: the section folds towards its bar.
            d = min(segment(px, py, size * 0.28, size * 0.6, size * 0.5, size * 0.38),
                    segment(px, py, size * 0.5, size * 0.38, size * 0.72, size * 0.6)) - 0.9
            pixel = over(NAVY, coverage(d), pixel)
            row.append(pixel)
        rows.append(row)
    return png(size, size, rows)


GREEN = (46, 160, 67)
BRIGHT_GREEN = (60, 190, 80)
MUTED_GREEN = (120, 160, 120)
AMBER = (232, 160, 24)
YELLOW = (220, 190, 40)
RED = (210, 48, 48)
BLUE = (48, 112, 200)
GREY = (140, 144, 150)
WHITE = (255, 255, 255)
YELLOW_LIGHT = (250, 200, 60)


def mark_distance(mark, px, py, cx, cy, scale=1.0):
    """The distance from (px, py) to a white mark drawn about (cx, cy) at
    `scale` (1 fills a 16-pixel light): "check", "clock", "bar", "dash",
    "cross", "dot", "phone", "question", "wave"; None for no mark."""
    u, v = (px - cx) / scale, (py - cy) / scale
    if mark == "check":
        d = min(segment(u, v, -3.2, 0.2, -1, 2.4), segment(u, v, -1, 2.4, 3.4, -2.4)) - 0.9
    elif mark == "clock":
        d = min(segment(u, v, 0, -3.6, 0, 0), segment(u, v, 0, 0, 2.8, 1.2)) - 0.8
    elif mark == "bar":
        d = segment(u, v, -3.4, 0, 3.4, 0) - 1.2
    elif mark == "dash":
        d = segment(u, v, -2.6, 0, 2.6, 0) - 0.8
    elif mark == "cross":
        d = min(segment(u, v, -2.4, -2.4, 2.4, 2.4), segment(u, v, -2.4, 2.4, 2.4, -2.4)) - 0.8
    elif mark == "dot":
        d = math.hypot(u, v) - 1.8
    elif mark == "phone":
        # A handset: two ear pieces joined by a curved grip.
        d = min(segment(u, v, -3.2, 1.6, -2.2, -1.8), segment(u, v, -2.2, -1.8, 2.2, -1.8),
                segment(u, v, 2.2, -1.8, 3.2, 1.6)) - 1.0
    elif mark == "question":
        d = min(abs(math.hypot(u, v + 1.4) - 2.0) - 0.8 if v < 0.3 else 9, math.hypot(u, v - 3.2) - 0.9)
    elif mark == "wave":
        d = abs(v - 1.4 * math.sin(u * 0.9)) - 0.9 if abs(u) < 3.6 else 9
    else:
        return None
    return d * scale


def presence_icon(size, colour, mark=None, hollow=False):
    """A round presence light of `colour` with an optional white mark:
    "check", "clock", "bar", "dash", "cross", "dot", "phone"."""
    return png(size, size, presence_rows(size, colour, mark, hollow))


def presence_rows(size, colour, mark=None, hollow=False):
    """The pixels of presence_icon."""
    c = size / 2
    r = size / 2 - 1
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            dist = math.hypot(px - c, py - c)
            pixel = (0, 0, 0, 0)
            if hollow:
                pixel = over(colour, coverage(abs(dist - (r - 1.2)) - 1.2), pixel)
            else:
                # A darker rim keeps the light readable on any background.
                rim = tuple(round(v * 0.75) for v in colour)
                pixel = over(rim, coverage(dist - r), pixel)
                lit = tuple(min(255, round(v + (255 - v) * 0.25 * max(0.0, 1 - math.hypot(px - c * 0.8, py - c * 0.7) / r)))
                            for v in colour)
                pixel = over(lit, coverage(dist - (r - 1)), pixel)
            d = mark_distance(mark, px, py, c, c)
            if d is not None:
                pixel = over(WHITE, coverage(d), pixel)
            row.append(pixel)
        rows.append(row)
    return rows


def expand_arrow(width, height, colour):
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            px, py = x + 0.5, y + 0.5
            d = min(segment(px, py, 1, 1.5, width / 2, height - 1.5),
                    segment(px, py, width / 2, height - 1.5, width - 1, 1.5)) - 0.8
            row.append(over(colour, coverage(d), (0, 0, 0, 0)))
        rows.append(row)
    return png(width, height, rows)


def call_arrow(size, colour, kind):
    """A diagonal arrow: into the lower left corner for a received call, out
    of the upper right one for a placed call; a missed call's arrow comes in
    and bounces back out."""
    lo, hi = 3.0, size - 3.0
    if kind == "received":
        strokes = [(hi, lo, lo, hi), (lo, hi, lo, hi - 5), (lo, hi, lo + 5, hi)]
    elif kind == "placed":
        strokes = [(lo, hi, hi, lo), (hi, lo, hi - 5, lo), (hi, lo, hi, lo + 5)]
    else:
        mid = size / 2
        strokes = [(lo, lo + 1, mid, hi - 3), (mid, hi - 3, hi, lo + 1), (hi, lo + 1, hi - 4.5, lo + 1),
                   (hi, lo + 1, hi, lo + 5.5)]
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            d = min(segment(px, py, *s) for s in strokes) - 0.9
            row.append(over(colour, coverage(d), (0, 0, 0, 0)))
        rows.append(row)
    return png(size, size, rows)


DARK = (40, 36, 30)


def triangle_distance(px, py, a, b, c):
    """Signed distance from (px, py) to the triangle abc (negative inside)."""
    d = min(segment(px, py, *a, *b), segment(px, py, *b, *c), segment(px, py, *c, *a))

    def side(p, q):
        return (q[0] - p[0]) * (py - p[1]) - (q[1] - p[1]) * (px - p[0])

    s1, s2, s3 = side(a, b), side(b, c), side(c, a)
    inside = (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)
    return -d if inside else d


def question_mark(px, py, cx, cy, scale):
    """A question mark about (cx, cy): a hook from the left over the top,
    down the right and back to a short stem, then a dot."""
    hx, hy, radius = cx, cy - 2.2 * scale, 2.3 * scale
    hook = arc(px, py, hx, hy, radius, 252, 180)
    end = math.radians(252)
    stem = segment(px, py, hx + radius * math.cos(end), hy - radius * math.sin(end), cx, cy + 1.6 * scale)
    dot = math.hypot(px - cx, py - (cy + 4.4 * scale)) - 1.1 * scale
    return min(min(hook, stem) - 0.95 * scale, dot)


def message_icon(size, kind):
    """The message box's icon: a round light (blue for information and
    questions, red for errors) with a white mark, or an amber warning
    triangle with a dark exclamation mark. Rows of straight RGBA pixels."""
    c = size / 2
    scale = size / 16

    def shade(px, py):
        pixel = (0, 0, 0, 0)
        if kind == "warning":
            r = 2.5 * scale
            corners = ((c, 1 + r * 1.6), (size - 1 - r, size - 2 - r * 0.8), (1 + r, size - 2 - r * 0.8))
            edge = triangle_distance(px, py, *corners) - r
            pixel = over(tuple(round(v * 0.8) for v in AMBER), coverage(edge), pixel)
            pixel = over(YELLOW_LIGHT, coverage(edge + 1.2), pixel)
            mark = min(segment(px, py, c, size * 0.36, c, size * 0.62) - 1.1 * scale,
                       math.hypot(px - c, py - size * 0.76) - 1.2 * scale)
            return over(DARK, coverage(mark), pixel)
        colour = RED if kind == "error" else BLUE
        dist = math.hypot(px - c, py - c)
        r = size / 2 - 1
        rim = tuple(round(v * 0.75) for v in colour)
        pixel = over(rim, coverage(dist - r), pixel)
        lit = tuple(min(255, round(v + (255 - v) * 0.3 * max(0.0, 1 - math.hypot(px - c * 0.8, py - c * 0.7) / r)))
                    for v in colour)
        pixel = over(lit, coverage(dist - (r - 1)), pixel)
        if kind == "information":
            mark = min(segment(px, py, c, c - 1.2 * scale, c, c + 4 * scale) - 1.0 * scale,
                       math.hypot(px - c, py - (c - 3.8 * scale)) - 1.1 * scale)
        elif kind == "error":
            mark = mark_distance("cross", px, py, c, c, scale)
        else:
            mark = question_mark(px, py, c, c, scale)
        return over(WHITE, coverage(mark), pixel)
    return shaded(size, size, shade)


MESSAGE_ICONS = (("kInformationIcon", "information"), ("kWarningIcon", "warning"), ("kErrorIcon", "error"),
                 ("kQuestionIcon", "question"))


def message_box_icons(size=32):
    """The C++ table: per icon, premultiplied 0xAARRGGBB words, rows top down."""
    out = ["// Drawn by tools/skin_images.py --message-box-icons; change the drawing there.",
           f"// The message box's icons, {size}x{size}: premultiplied 0xAARRGGBB, rows top down.", "",
           f"const int kMessageIconSize = {size};"]
    for name, kind in MESSAGE_ICONS:
        words = []
        for row in message_icon(size, kind):
            for r, g, b, a in row:
                words.append((a << 24) | (round(r * a / 255) << 16) | (round(g * a / 255) << 8) | round(b * a / 255))
        out.append(f"const std::uint32_t {name}[] = {{")
        for i in range(0, len(words), 8):
            out.append("    " + " ".join(f"0x{w:08x}," for w in words[i:i + 8]))
        out.append("};")
    return "\n".join(out) + "\n"


CALL_ARROWS = (
    ("call-received.png", (40, 140, 60), "received"),
    ("call-placed.png", (40, 90, 170), "placed"),
    ("call-missed.png", (192, 32, 32), "missed"),
)


# The extended presence pictures, in the order of the status control's list:
# available, away, busy, do not disturb, another note, on the phone,
# inactive, unknown, cannot tell, two spare, not connected, roaming,
# pending or refused, offline.
EXTENDED_PRESENCE = (
    (GREEN, "check", False), (AMBER, "clock", False), (RED, None, False), (RED, "bar", False),
    (YELLOW, None, False), (RED, "phone", False), (MUTED_GREEN, "clock", False), (GREY, "dot", False),
    (GREY, "dash", False), (GREY, None, False), (GREY, None, False), (GREY, None, True), (BLUE, None, False),
    (GREY, "cross", False), (GREY, None, True),
)

BASIC_PRESENCE = (
    ("presence-connected.png", GREEN, None, False),
    ("presence-away.png", AMBER, "clock", False),
    ("presence-unavailable.png", GREY, None, True),
    ("presence-unknown.png", GREY, "dot", False),
    ("presence-active.png", BRIGHT_GREEN, "check", False),
    ("presence-onphone.png", RED, "phone", False),
)


# The splash logo: a card with a soft shadow, the product's band with its mark
# and name, and white room below for the status line and the copyright notice
# that the program writes at the places the side file gives.
SPLASH_SIZE = (380, 270)
SPLASH_CARD = (8, 6, 364, 256, 16)  # x, y, width, height, corner radius
SPLASH_BAND = 140  # the band ends here
SPLASH_LAYOUT = "100,170,340,190\r\n22,195,300,255"
TEAL = (40, 180, 190)


def ellipse_ring(px, py, cx, cy, rx, ry):
    k = math.hypot((px - cx) / rx, (py - cy) / ry)
    return abs(k - 1) * min(rx, ry)


def arc(px, py, cx, cy, r, start, end):
    """The distance to the arc of radius r from `start` to `end` degrees,
    counter-clockwise with y up."""
    angle = math.degrees(math.atan2(cy - py, px - cx)) % 360
    if (angle - start) % 360 <= (end - start) % 360:
        return abs(math.hypot(px - cx, py - cy) - r)
    ends = [(cx + r * math.cos(math.radians(a)), cy - r * math.sin(math.radians(a))) for a in (start, end)]
    return min(math.hypot(px - x, py - y) for x, y in ends)


def wordmark_distance(px, py, x, base):
    """The distance to the strokes of the product name, from x on the baseline."""
    d = []
    d.append(ellipse_ring(px, py, x + 20, base - 23, 18, 23))  # O
    x += 48
    d.append(segment(px, py, x, base - 32, x, base))  # r
    d.append(arc(px, py, x + 13, base - 18, 13, 70, 180))
    x += 26
    d.append(segment(px, py, x, base - 32, x + 13, base))  # v
    d.append(segment(px, py, x + 13, base, x + 26, base - 32))
    x += 50
    for letter in ("e", "l", "l", "e"):
        if letter == "e":
            d.append(arc(px, py, x, base - 16, 16, 0, 320))
            d.append(segment(px, py, x - 16, base - 16, x + 16, base - 16))
            x += 33
        else:
            d.append(segment(px, py, x - 4, base - 48, x - 4, base))
            x += 15
    return min(d) - 2.6


def mark_distance_splash(px, py, cx, cy):
    """The product mark: a dot with two waves going out to the upper right."""
    d = [math.hypot(px - cx + 10, py - cy - 10) - 6]
    for r in (18, 30):
        d.append(arc(px, py, cx - 10, cy + 10, r, 5, 85) - 3)
    return min(d)


def splash_logo():
    return branded_card(SPLASH_SIZE, SPLASH_CARD, SPLASH_BAND, shadow_alpha=70, outside=(0, 0, 0, 0))


# The About box's background: the same card, filling the window to its
# square corners. (Rounded ones would need the colour key cut out of the
# window, which only a skin whose background is composite gets; a picture
# child is not, so the key's magenta would show.)
ABOUT_SIZE = (501, 316)
MAGENTA = (255, 0, 255, 255)


def about_background():
    width, height = ABOUT_SIZE
    return branded_card(ABOUT_SIZE, (0, 0, width, height, 0), 36, shadow_alpha=0, outside=MAGENTA,
                        mark_at=(420, 150), name_at=None, opaque=True)


def branded_card(size, card, band, shadow_alpha, outside, mark_at=(70, 72), name_at=(130, 98), opaque=False):
    width, height = size
    cx0, cy0, cw, ch, cr = card
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            px, py = x + 0.5, y + 0.5
            shadow = rounded_box(px - cx0, py - cy0 - 3, cw, ch, cr)
            pixel = outside
            if shadow_alpha and shadow < 7:
                pixel = (0, 0, 0, round(shadow_alpha * max(0.0, 1 - max(shadow, 0) / 7)))
            card = coverage(rounded_box(px - cx0, py - cy0, cw, ch, cr))
            if opaque and card > 0:
                # A colour key has no half measures: the corner is card or key.
                card = 1.0 if card >= 0.5 else 0.0
            if card > 0:
                if py < band:
                    t = py / band
                    colour = tuple(round(a + (b - a) * t) for a, b in zip((26, 46, 104), (44, 92, 170)))
                elif py < band + 3:
                    colour = TEAL
                else:
                    colour = (255, 255, 255)
                pixel = over(colour, card, pixel)
                if mark_at and math.hypot(px - mark_at[0], py - mark_at[1]) < 40:
                    mx, my = mark_at
                    badge = coverage(math.hypot(px - mx, py - my) - 36)
                    if badge > 0:
                        pixel = over((255, 255, 255) if py < band else (32, 64, 140), badge * card, pixel)
                        mark = coverage(mark_distance_splash(px, py, mx, my))
                        if mark > 0:
                            pixel = over((30, 60, 130) if py < band else (255, 255, 255), mark, pixel)
                if name_at and py < band:
                    letters = coverage(wordmark_distance(px, py, name_at[0], name_at[1]))
                    if letters > 0:
                        pixel = over((255, 255, 255), letters * card, pixel)
            row.append(pixel)
        rows.append(row)
    return png(width, height, rows)

FOLDER = (214, 164, 60)
FOLDER_LIGHT = (240, 200, 110)
FOLDER_EDGE = (150, 108, 30)


def shaded(width, height, shade):
    """Rows of pixels, each shade(px, py) at the pixel's centre."""
    return [[shade(x + 0.5, y + 0.5) for x in range(width)] for y in range(height)]


def raster(width, height, shade):
    """A picture whose every pixel is shade(px, py) at the pixel's centre."""
    return png(width, height, shaded(width, height, shade))


def folder_icon(size, is_open):
    """A location with sub-locations: a folder, opened while selected."""
    def shade(px, py):
        tab = rounded_box(px - 1.5, py - 2.5, 6, 3, 1)
        back = rounded_box(px - 1.5, py - 4.5, 13, 9.5, 1.2)
        pixel = over(FOLDER_EDGE, coverage(min(tab, back)), (0, 0, 0, 0))
        pixel = over(FOLDER, coverage(min(tab, back) + 1), pixel)
        if is_open:
            # The front leaf tilted down towards the viewer.
            front = rounded_box(px - 2.5 + (py - 7) * 0.35, py - 7.5, 12, 7, 1)
        else:
            front = rounded_box(px - 1.5, py - 6.5, 13, 7.5, 1)
        pixel = over(FOLDER_EDGE, coverage(front), pixel)
        return over(FOLDER_LIGHT, coverage(front + 1), pixel)
    return raster(size, size, shade)


def location_dot(size, colour):
    """A location one can be at: a dot centred in the icon's square."""
    c = size / 2
    return raster(size, size, lambda px, py: over(colour, coverage(math.hypot(px - c, py - c) - 3.5), (0, 0, 0, 0)))


def close_cross(size, colour, background):
    """The sign-in window's close button on its dark header."""
    def shade(px, py):
        pixel = (0, 0, 0, 0)
        if background is not None:
            pixel = over(background, coverage(rounded_box(px, py, size, size, 3)), pixel)
        d = min(segment(px, py, 5, 5, size - 5, size - 5), segment(px, py, size - 5, 5, 5, size - 5)) - 0.8
        return over(colour, coverage(d), pixel)
    return raster(size, size, shade)

def minimize_bar(size, colour, background):
    """The minimise button beside that close button: a bar low in the box."""
    def shade(px, py):
        pixel = (0, 0, 0, 0)
        if background is not None:
            pixel = over(background, coverage(rounded_box(px, py, size, size, 3)), pixel)
        d = segment(px, py, 5, size - 5, size - 5, size - 5) - 0.8
        return over(colour, coverage(d), pixel)
    return raster(size, size, shade)


# --- The main window's feature buttons: call, message, directory, history ---

def feature_icon(size, kind):
    """A feature button's picture, in navy on nothing: a telephone handset, a
    speech bubble, a person (the directory) or a clock (the call history)."""
    c = size / 2
    scale = size / 20

    def shade(px, py):
        if kind == "call":
            # The handset: a bow whose ends turn in towards its centre as the
            # ear and the mouth pieces.
            cx, cy, r = c + 2.5 * scale, c - 2.5 * scale, 8.5 * scale
            bow = arc(px, py, cx, cy, r, 150, 300) - 1.5 * scale
            pads = []
            for angle in (150, 300):
                ux, uy = math.cos(math.radians(angle)), -math.sin(math.radians(angle))
                pads.append(segment(px, py, cx + r * ux, cy + r * uy, cx + (r - 4.5 * scale) * ux,
                                    cy + (r - 4.5 * scale) * uy) - 2.3 * scale)
            d = min(bow, *pads)
        elif kind == "message":
            box = rounded_box(px - 2 * scale, py - 3 * scale, 16 * scale, 11 * scale, 3 * scale)
            tail = triangle_distance(px, py, (6 * scale, 13 * scale), (11 * scale, 13 * scale),
                                     (5 * scale, 17.5 * scale))
            d = min(box, tail)
        elif kind == "directory":
            head = math.hypot(px - c, py - 6.5 * scale) - 3.6 * scale
            shoulders = max(math.hypot(px - c, py - 19 * scale) - 7.5 * scale, 12 * scale - py)
            d = min(head, shoulders)
        else:
            ring = abs(math.hypot(px - c, py - c) - 7.5 * scale) - 1.2 * scale
            hands = min(segment(px, py, c, c, c, c - 5 * scale), segment(px, py, c, c, c + 4 * scale, c)) - 1.0 * scale
            d = min(ring, hands)
        return over(NAVY, coverage(d), (0, 0, 0, 0))
    return raster(size, size, shade)


FEATURE_ICONS = (("main-call.png", "call"), ("main-message.png", "message"),
                 ("main-directory.png", "directory"), ("main-history.png", "history"))


def main(folder):
    for name, background in (("collapse.png", None), ("collapse-hover.png", HOVER),
                             ("collapse-pressed.png", PRESSED)):
        with open(f"{folder}/{name}", "wb") as out:
            out.write(collapse_button(14, background))
    for name, colour, mark, hollow in BASIC_PRESENCE:
        with open(f"{folder}/{name}", "wb") as out:
            out.write(presence_icon(16, colour, mark, hollow))
    for index, (colour, mark, hollow) in enumerate(EXTENDED_PRESENCE):
        with open(f"{folder}/presence-{index:02d}.png", "wb") as out:
            out.write(presence_icon(16, colour, mark, hollow))
    with open(f"{folder}/status-expand.png", "wb") as out:
        out.write(expand_arrow(9, 6, NAVY))
    with open(f"{folder}/status-expand-light.png", "wb") as out:
        out.write(expand_arrow(9, 6, HOVER))
    for name, colour, kind in CALL_ARROWS:
        with open(f"{folder}/{name}", "wb") as out:
            out.write(call_arrow(14, colour, kind))
    images = f"{folder}/Images/Application"
    os.makedirs(images, exist_ok=True)
    for name, is_open in (("loc_folder_closed.png", False), ("loc_folder_open.png", True)):
        with open(f"{images}/{name}", "wb") as out:
            out.write(folder_icon(16, is_open))
    with open(f"{images}/loc_dot.png", "wb") as out:
        out.write(location_dot(16, NAVY))
    for name, background in (("login-close.png", None), ("login-close-hover.png", (72, 92, 150)),
                             ("login-close-pressed.png", (20, 32, 70))):
        with open(f"{folder}/{name}", "wb") as out:
            out.write(close_cross(16, (255, 255, 255), background))
    for name, background in (("login-minimize.png", None), ("login-minimize-hover.png", (72, 92, 150)),
                             ("login-minimize-pressed.png", (20, 32, 70))):
        with open(f"{folder}/{name}", "wb") as out:
            out.write(minimize_bar(16, (255, 255, 255), background))
    for name, kind in FEATURE_ICONS:
        with open(f"{folder}/{name}", "wb") as out:
            out.write(feature_icon(20, kind))


def main_splash(folder):
    with open(f"{folder}/logo.png", "wb") as out:
        out.write(splash_logo())
    with open(f"{folder}/skins/Quenby/default/about-background.png", "wb") as out:
        out.write(about_background())
    with open(f"{folder}/logo.png.nfo", "w", newline="") as out:
        out.write(SPLASH_LAYOUT)


# Tray icons of the main window (the skin's trayIcons list, by index): the
# application's mark signed in and out, its Duoline forms, and the user's own
# presence as a light.
TEAL_MARK = (40, 150, 160)
TRAY_MARKS = (
    ("systray_connected.ico", NAVY, False),
    ("systray_disconnected.ico", GREY, False),
    ("converged_systray_connected.ico", TEAL_MARK, False),
    ("converged_systray_disconnected.ico", GREY, True),
)
TRAY_PRESENCE = (
    ("systray_available.ico", GREEN, "check", False),
    ("systray_away.ico", AMBER, "clock", False),
    ("systray_busy.ico", RED, None, False),
    ("systray_doNotDisturb.ico", RED, "bar", False),
    ("systray_personal.ico", BLUE, "dot", False),
    ("systray_onThePhone.ico", RED, "phone", False),
    ("systray_Inactive.ico", MUTED_GREEN, "clock", False),
    ("systray_unknown.ico", GREY, "dot", False),
    ("systray_cantDetermine.ico", GREY, "dash", False),
    ("systray_roaming.ico", BLUE, None, False),
    ("systray_notConnected.ico", GREY, "cross", False),
    ("systray_offline.ico", GREY, None, True),
)


def ico(size, rows):
    """An icon file with one 32-bit picture and its mask."""
    xor = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    stride = ((size + 31) // 32) * 4
    mask = b"".join(
        bytes(sum(0x80 >> (x % 8) for x in range(byte * 8, min(size, byte * 8 + 8)) if row[x][3] == 0)
              for byte in range(stride))
        for row in reversed(rows))
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + mask
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 22) + image


def tray_mark_rows(size, colour, dashed):
    """The application's disc with its white ring and tail; `dashed` breaks
    the ring (the Duoline mode signed out)."""
    c = size / 2
    r = size / 2 - 0.5
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            d = math.hypot(px - c, py - c)
            pixel = over(colour, coverage(d - r), (0, 0, 0, 0))
            ring = abs(d - size * 0.24) - max(1.2, size * 0.1) / 2
            ring = min(ring, segment(px, py, c + size * 0.1, c + size * 0.1, c + size * 0.3, c + size * 0.3) - 0.8)
            if dashed and abs(px - c) < size * 0.08:
                ring = 99
            pixel = over(WHITE, coverage(ring), pixel) if pixel[3] else pixel
            row.append(pixel)
        rows.append(row)
    return rows


def main_tray_icons(folder, size=16):
    os.makedirs(folder, exist_ok=True)
    for name, colour, dashed in TRAY_MARKS:
        with open(f"{folder}/{name}", "wb") as out:
            out.write(ico(size, tray_mark_rows(size, colour, dashed)))
    for name, colour, mark, hollow in TRAY_PRESENCE:
        with open(f"{folder}/{name}", "wb") as out:
            out.write(ico(size, presence_rows(size, colour, mark, hollow)))


if __name__ == "__main__":
    if len(sys.argv) > 2 and sys.argv[1] == "--tray-icons":
        main_tray_icons(sys.argv[2])
    elif len(sys.argv) > 1 and sys.argv[1] == "--splash":
        main_splash(sys.argv[2] if len(sys.argv) > 2 else "resources")
    elif len(sys.argv) > 2 and sys.argv[1] == "--message-box-icons":
        with open(sys.argv[2], "w") as out:
            out.write(message_box_icons())
    elif len(sys.argv) > 2 and sys.argv[1] == "--message-box-preview":
        # The four icons side by side, for a look at them.
        icons = [message_icon(32, kind) for _, kind in MESSAGE_ICONS]
        rows = [sum((icon[y] for icon in icons), []) for y in range(32)]
        with open(sys.argv[2], "wb") as out:
            out.write(png(32 * len(icons), 32, rows))
    else:
        main(sys.argv[1] if len(sys.argv) > 1 else "resources/skins/Quenby/default")
