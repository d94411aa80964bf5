#!/usr/bin/env python3
"""Paints the game's icon: packaging/icons/tienlen-<size>.png at 16, 32, 48, 128, 256 and 512 px,
and packaging/windows/tienlen.ico (16, 32, 48 and 256 px) for the Windows program's resources.

A fan of three cards (a spade, a club and a heart) on a round-cornered green felt tile with a
gold rim. Each shape is a signed distance field, so every size is drawn at its own size (a 512 px
picture scaled down goes soft at 48 px); up to 256 px each pixel is four samples, and up to 32 px
sixteen, since there every pixel of a card's edge shows. Needs only
Python's standard library.

    python3 scripts/make-icon.py    # then commit packaging/icons/*.png and packaging/windows/
"""

import math
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "packaging", "icons")
SIZES = (16, 32, 48, 128, 256, 512)
ICO = os.path.join(ROOT, "packaging", "windows", "tienlen.ico")
# The sizes Windows shows a program at (menus, the taskbar, folders); it scales 256 down for the
# rest. ICO entries may hold a whole PNG, which every Windows since Vista reads.
ICO_SIZES = (16, 32, 48, 256)


def clamp(x, lo=0.0, hi=1.0):
    return lo if x < lo else hi if x > hi else x


def rounded_box(px, py, hw, hh, r):
    """Distance to a box of half sizes hw, hh with corner radius r (negative inside)."""
    qx = abs(px) - hw + r
    qy = abs(py) - hh + r
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def diamond(x, y, d):
    return (abs(x) + abs(y) - d) / math.sqrt(2.0)


def heart_up(x, y, s):
    """A heart about 2s wide, point down, in coordinates with y up, centred on the origin: a
    square turned on its corner with a circle on each of its upper sides."""
    d = s / 1.207
    yc = -0.1035 * d
    r = d / math.sqrt(2.0)
    return min(diamond(x, y - yc, d), circle(x, y, -d / 2, yc + d / 2, r),
               circle(x, y, d / 2, yc + d / 2, r))


def stem(x, y, top, bottom, w_top, w_bottom):
    """A stem flaring from w_top at y=top down to w_bottom at y=bottom (y up, top > bottom)."""
    t = clamp((top - y) / (top - bottom))
    half = w_top + (w_bottom - w_top) * t
    return max(abs(x) - half, abs(y - (top + bottom) / 2) - (top - bottom) / 2)


def heart(px, py, s):
    return heart_up(px, -py, s)


def spade(px, py, s):
    """A heart upside down over a flared stem."""
    y = -py
    body = heart_up(px, -(y - 0.12 * s), s * 0.92)
    return min(body, stem(px, y, -0.1 * s, -1.05 * s, 0.06 * s, 0.32 * s))


def club(px, py, s):
    """Three leaves and a flared stem."""
    y = -py
    r = 0.40 * s
    leaves = min(circle(px, y, 0.0, 0.52 * s, r), circle(px, y, -0.47 * s, -0.14 * s, r),
                 circle(px, y, 0.47 * s, -0.14 * s, r), circle(px, y, 0.0, 0.08 * s, 0.26 * s))
    return min(leaves, stem(px, y, 0.0, -1.05 * s, 0.06 * s, 0.32 * s))


def over(dst, colour, alpha):
    """Blends an opaque-or-not colour onto dst (r, g, b, a) in straight alpha."""
    if alpha <= 0:
        return dst
    r, g, b, a = dst
    out_a = alpha + a * (1 - alpha)
    if out_a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    mix = lambda c, d: (c * alpha + d * a * (1 - alpha)) / out_a
    return (mix(colour[0], r), mix(colour[1], g), mix(colour[2], b), out_a)


def coverage(distance, pixel):
    return clamp(0.5 - distance / pixel)


FELT_CENTRE = (0.16, 0.55, 0.30)
FELT_EDGE = (0.04, 0.27, 0.14)
GOLD = (0.93, 0.76, 0.33)
CARD = (0.99, 0.98, 0.95)
CARD_EDGE = (0.72, 0.70, 0.66)
RED = (0.84, 0.11, 0.16)
INK = (0.10, 0.11, 0.13)

# The fan: the cards turn about one point below them, as a hand holds them; back to front:
# angle in degrees, suit painter, colour. The front card shows its pip large.
PIVOT = (0.0, 0.40)
REACH = 0.45  # from the pivot to a card's centre
FAN = ((-22.0, spade, INK), (0.0, club, INK), (22.0, heart, RED))
CARD_HW, CARD_HH, CARD_R = 0.175, 0.245, 0.035


def shade(u, v, pixel, corners):
    """The colour at (u, v), the icon's square from -0.5 to 0.5 (y down); pixel: one pixel's size."""
    colour = (0.0, 0.0, 0.0, 0.0)
    tile = rounded_box(u, v, 0.47, 0.47, 0.11)
    # A soft drop shadow under the tile.
    shadow = rounded_box(u, v - 0.012, 0.47, 0.47, 0.11)
    colour = over(colour, (0, 0, 0), 0.35 * clamp(0.5 - shadow / 0.03))
    if tile < pixel:
        t = clamp(math.hypot(u + 0.08, v + 0.12) / 0.72)
        felt = tuple(c0 + (c1 - c0) * t * t for c0, c1 in zip(FELT_CENTRE, FELT_EDGE))
        colour = over(colour, felt, coverage(tile, pixel))
        # The gold rim, inside the tile's edge.
        rim = abs(tile + 0.022) - 0.009
        colour = over(colour, GOLD, coverage(rim, pixel) * coverage(tile, pixel))
    for index, (angle, suit, ink) in enumerate(FAN):
        a = math.radians(angle)
        cx = PIVOT[0] + REACH * math.sin(a)
        cy = PIVOT[1] - REACH * math.cos(a)
        du, dv = u - cx, v - cy
        lu = du * math.cos(a) + dv * math.sin(a)
        lv = -du * math.sin(a) + dv * math.cos(a)
        card = rounded_box(lu, lv, CARD_HW, CARD_HH, CARD_R)
        shadow = rounded_box(lu + 0.014, lv - 0.016, CARD_HW, CARD_HH, CARD_R)
        colour = over(colour, (0, 0, 0), 0.32 * clamp(0.5 - shadow / 0.03))
        if card > pixel:
            continue
        face = over(CARD_EDGE + (1.0,), CARD, coverage(card + 0.006, pixel))
        colour = over(colour, face[:3], coverage(card, pixel))
        # Every card shows its suit in the corner the fan leaves in sight; the front one, large.
        corner = suit(lu + 0.098, lv + 0.150, 0.058 if corners else 0.075)
        colour = over(colour, ink, coverage(corner, pixel))
        if index == len(FAN) - 1:
            colour = over(colour, ink, coverage(suit(lu + 0.02, lv - 0.03, 0.115), pixel))
    return colour


def paint(size, supersample):
    n = size * supersample
    pixel = 1.0 / n
    rows = []
    for y in range(n):
        v = (y + 0.5) / n - 0.5
        rows.append([shade((x + 0.5) / n - 0.5, v, pixel, size >= 128) for x in range(n)])
    if supersample == 1:
        return rows
    out = []
    k = supersample
    for y in range(size):
        line = []
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for j in range(k):
                for i in range(k):
                    r, g, b, a = rows[y * k + j][x * k + i]
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            a = acc[3] / (k * k)
            line.append((acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], a) if acc[3] else (0, 0, 0, 0))
        out.append(line)
    return out


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = bytearray()
    for line in rows:
        raw.append(0)
        for r, g, b, a in line:
            raw += bytes(int(round(clamp(c) * 255)) for c in (r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def write_ico(path, pngs):
    """An icon file whose entries are the given PNG files, smallest first."""
    images = [open(png, "rb").read() for _, png in pngs]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for (size, _), image in zip(pngs, images):
        side = 0 if size >= 256 else size  # 0 stands for 256 in an icon directory
        data += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data + b"".join(images))


def main():
    os.makedirs(OUT, exist_ok=True)
    for size in SIZES:
        path = os.path.join(OUT, "tienlen-%d.png" % size)
        write_png(path, paint(size, 4 if size <= 32 else 2 if size <= 256 else 1))
        print(path, file=sys.stderr)
    write_ico(ICO, [(size, os.path.join(OUT, "tienlen-%d.png" % size)) for size in ICO_SIZES])
    print(ICO, file=sys.stderr)


if __name__ == "__main__":
    main()
