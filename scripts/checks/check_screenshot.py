#!/usr/bin/env python3
"""Checks that a screenshot of the game is a real picture, not a blank or broken frame.

Reads the PNG with the standard library only (zlib), then asks for: the expected size, many
distinct colours, enough of the table's felt green, and a picture drawn over the whole frame
(no quarter of it left black, as a picture laid out for a larger drawable than it has leaves
it). A shot of the cards scene (the default kind, "cards") must also show enough white card
faces, red suit ink and dark suit ink; a shot of another screen ("screen") only what every
screen shows. Exits non-zero, saying what is missing, when any of these fails.

usage: check_screenshot.py FILE.png [WIDTH HEIGHT [KIND]]
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError("no IHDR chunk")
    width, height, depth, colour_type, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour_type)
    if depth != 8 or channels is None or interlace != 0:
        raise ValueError(f"unsupported PNG: depth {depth}, colour type {colour_type}, "
                         f"interlace {interlace}")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            upper_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                p = left + up - upper_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else upper_left
                line[i] = (line[i] + predictor) & 0xFF
            elif kind != 0:
                raise ValueError(f"bad filter {kind} on row {y}")
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def main():
    if len(sys.argv) < 2:
        print("usage: check_screenshot.py FILE.png [WIDTH HEIGHT]", file=sys.stderr)
        return 2
    path = sys.argv[1]
    want = (int(sys.argv[2]), int(sys.argv[3])) if len(sys.argv) >= 4 else (1280, 720)
    kind = sys.argv[4] if len(sys.argv) >= 5 else "cards"
    if kind not in ("cards", "screen"):
        print(f"screenshot check: unknown kind {kind}", file=sys.stderr)
        return 2
    try:
        width, height, channels, rows = read_png(path)
    except (OSError, ValueError, zlib.error) as error:
        print(f"screenshot check: cannot read {path}: {error}", file=sys.stderr)
        return 1

    colours = set()
    green = white = red = dark = 0
    black = [0, 0, 0, 0]  # pixels of pure black in each quarter, row by row
    for y, line in enumerate(rows):
        for x in range(0, width * channels, channels):
            r, g, b = line[x], line[x + 1], line[x + 2]
            colours.add((r, g, b))
            if r < 4 and g < 4 and b < 4:
                black[(2 if y >= height // 2 else 0) + (1 if x >= width * channels // 2 else 0)] += 1
            if g > 60 and g > r + 35 and g > b + 20:
                green += 1
            elif r > 235 and g > 235 and b > 230:
                white += 1
            elif r > 150 and g < 90 and b < 100:
                red += 1
            elif r < 60 and g < 60 and b < 70:
                dark += 1
    total = width * height
    share = lambda n: 100.0 * n / total
    quarter = lambda n: 400.0 * n / total
    print(f"screenshot {path}: {width}x{height}, {len(colours)} colours, felt green "
          f"{share(green):.1f}%, white {share(white):.1f}%, red {share(red):.2f}%, "
          f"dark {share(dark):.2f}%, black by quarter "
          + " ".join(f"{quarter(n):.0f}%" for n in black))

    failures = []
    if (width, height) != want:
        failures.append(f"size {width}x{height}, expected {want[0]}x{want[1]}")
    if len(colours) < 500:
        failures.append(f"only {len(colours)} distinct colours (a blank or flat frame?)")
    if share(green) < 20:
        failures.append("too little of the table's felt green")
    names = ("top left", "top right", "bottom left", "bottom right")
    for name, n in zip(names, black):
        if quarter(n) > 50:
            failures.append(f"the {name} quarter is {quarter(n):.0f}% black: not drawn")
    if kind == "cards":
        if share(white) < 10:
            failures.append("too little white: the card faces are missing")
        if share(red) < 0.5:
            failures.append("too little red: the diamonds and hearts are missing")
        if share(dark) < 0.5:
            failures.append("too little dark ink: the spades, clubs and indices are missing")
    for failure in failures:
        print(f"screenshot check FAILED: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
