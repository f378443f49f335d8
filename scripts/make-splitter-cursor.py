#!/usr/bin/env python3
"""Writes resources/splitter.cur: the row window's splitter cursor (resource 1000).

32 x 32 monochrome, hot spot (12, 14): two parallel vertical bars with an arrow head pointing left and one
pointing right at the hot spot's height, black with a white outline, transparent elsewhere.
Usage: make-splitter-cursor.py [OUTPUT]   (default: resources/splitter.cur beside this script's folder)
"""
import os
import struct
import sys

SIZE = 32
HOT_X, HOT_Y = 12, 14
BAR_HALF_HEIGHT = 9      # bars run from HOT_Y - 9 to HOT_Y + 9
BAR_WIDTH = 2
BAR_GAP = 1              # the hot spot's column stays free between the bars
HEAD_DEPTH = 4           # an arrow head is a triangle 2 * 4 + 1 pixels high
SHAFT_LENGTH = 2


def shape():
    """Set of (x, y) pixels drawn black."""
    black = set()
    for side in (-1, 1):
        bar_inner = HOT_X + side * (BAR_GAP)
        bar_cols = [bar_inner + side * i for i in range(BAR_WIDTH)]
        for x in bar_cols:
            for y in range(HOT_Y - BAR_HALF_HEIGHT, HOT_Y + BAR_HALF_HEIGHT + 1):
                black.add((x, y))
        shaft_start = bar_cols[-1] + side
        shaft_cols = [shaft_start + side * i for i in range(SHAFT_LENGTH)]
        for x in shaft_cols:
            for y in (HOT_Y - 1, HOT_Y, HOT_Y + 1):
                black.add((x, y))
        head_base = shaft_cols[-1] + side
        for depth in range(HEAD_DEPTH + 1):
            x = head_base + side * depth
            half = HEAD_DEPTH - depth
            for y in range(HOT_Y - half, HOT_Y + half + 1):
                black.add((x, y))
    return black


def outline(black):
    """White pixels: every neighbour of a black pixel that is not black itself."""
    white = set()
    for (x, y) in black:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                p = (x + dx, y + dy)
                if p not in black and 0 <= p[0] < SIZE and 0 <= p[1] < SIZE:
                    white.add(p)
    return white


def mask_rows(is_set):
    """1-bit rows, bottom-up as in a DIB, 4 bytes per row."""
    data = bytearray()
    for y in reversed(range(SIZE)):
        bits = 0
        for x in range(SIZE):
            if is_set(x, y):
                bits |= 1 << (SIZE - 1 - x)
        data += struct.pack(">I", bits)
    return bytes(data)


def cursor_file():
    black = shape()
    white = outline(black)
    # XOR 1 + AND 0 is white, XOR 0 + AND 0 black, XOR 0 + AND 1 transparent.
    xor = mask_rows(lambda x, y: (x, y) in white)
    and_mask = mask_rows(lambda x, y: (x, y) not in black and (x, y) not in white)
    palette = struct.pack("<II", 0x00000000, 0x00FFFFFF)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, len(xor) + len(and_mask), 0, 0, 2, 0)
    image = header + palette + xor + and_mask
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, HOT_X, HOT_Y, len(image), 6 + 16)
    return directory + entry + image


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "splitter.cur")
    with open(target, "wb") as out:
        out.write(cursor_file())


if __name__ == "__main__":
    main()
