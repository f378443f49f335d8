#!/usr/bin/env python3
"""Writes resources/arrow-up.bmp and resources/arrow-down.bmp: the glyphs of the slider's step buttons
(bitmaps 129 and 1004).

7 x 5 pixels, 4 bits per pixel with the standard 16-colour palette. The up arrow has, from the top, rows of
1, 3, 5 and 7 black pixels, centred, then an empty row; the down arrow one empty row, then rows of 7, 5, 3 and 1.
Every other pixel is light grey RGB(192, 192, 192), the colour the glyphs are drawn transparent with.
Usage: make-arrow-bitmaps.py [FOLDER]   (default: the folder of this script)
"""
import os
import struct
import sys

WIDTH, HEIGHT = 7, 5
BLACK, LIGHT_GREY = 0, 7
ROW_WIDTHS = {"arrow-up.bmp": [1, 3, 5, 7, 0], "arrow-down.bmp": [0, 7, 5, 3, 1]}

# Black, maroon, green, olive, navy, purple, teal, silver, grey, red, lime, yellow, blue, fuchsia, aqua, white.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255),
    (0, 255, 255), (255, 255, 255),
]


def pixel_rows(widths):
    """Palette indices, top row first."""
    rows = []
    for width in widths:
        start = (WIDTH - width) // 2
        rows.append([BLACK if start <= x < start + width else LIGHT_GREY for x in range(WIDTH)])
    return rows


def bitmap_file(widths):
    stride = ((WIDTH * 4 + 31) // 32) * 4
    bits = bytearray()
    for row in reversed(pixel_rows(widths)):  # a DIB stores the bottom row first
        packed = bytearray(stride)
        for x, index in enumerate(row):
            packed[x // 2] |= index << (4 if x % 2 == 0 else 0)
        bits += packed
    palette = b"".join(struct.pack("<BBBB", blue, green, red, 0) for (red, green, blue) in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 4, 0, len(bits), 0, 0, len(PALETTE), 0)
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    return header + info + palette + bytes(bits)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, widths in ROW_WIDTHS.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(bitmap_file(widths))


if __name__ == "__main__":
    main()
