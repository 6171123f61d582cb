#!/usr/bin/env python3
"""Writes resources/toolbar.bmp: the 16 by 16, 24-bit toolbar picture of the menu object.

A dark menu panel with three white item rows; the middle row is highlighted and carries the
right-pointing arrow of an item with a sub-level."""
import struct
import sys

ART = [
    "................",
    ".DDDDDDDDDDDDDD.",
    ".DDDDDDDDDDDDDD.",
    ".DWWWWWWWWDDDDD.",
    ".DDDDDDDDDDDDDD.",
    ".DDDDDDDDDDDDDD.",
    ".HHHHHHHHHHHHHH.",
    ".HKKKKKKKHHHKHH.",
    ".HHHHHHHHHHHKKH.",
    ".HKKKKKHHHHHKHH.",
    ".HHHHHHHHHHHHHH.",
    ".DDDDDDDDDDDDDD.",
    ".DWWWWWWDDDDDDD.",
    ".DDDDDDDDDDDDDD.",
    ".DDDDDDDDDDDDDD.",
    "................",
]
COLOURS = {  # (red, green, blue)
    ".": (255, 255, 255),
    "D": (0x42, 0x42, 0x42),
    "W": (255, 255, 255),
    "H": (0xA9, 0xA9, 0xA9),
    "K": (0, 0, 0),
}


def main(path):
    rows = []
    for line in reversed(ART):  # bottom-up, as BMP stores rows
        row = b"".join(bytes((b, g, r)) for r, g, b in (COLOURS[c] for c in line))
        rows.append(row)
    pixels = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, 16, 16, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(path, "wb") as out:
        out.write(header + info + pixels)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/toolbar.bmp")
