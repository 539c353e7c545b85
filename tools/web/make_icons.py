#!/usr/bin/env python3
"""Draws the home-screen icons (a table seen from above: pitch, rods, ball) as PNG files.

Run: tools/web/make_icons.py src/app/web/page   (the output is committed)
"""
import math
import struct
import sys
import zlib

PITCH = (29, 92, 46)
LINE = (236, 240, 228)
ROD = (60, 60, 66)
RED = (200, 48, 44)
BALL = (244, 197, 66)


def draw(size):
    s = size / 512.0
    px = bytearray()
    for y in range(size):
        px.append(0)  # PNG filter: none
        for x in range(size):
            u, v = (x + 0.5) / s, (y + 0.5) / s  # in 512 units
            color = PITCH
            # Field lines: border, halfway line and centre circle.
            if 56 <= u <= 456 and 40 <= v <= 472:
                border = min(u - 56, 456 - u, v - 40, 472 - v) < 8
                centre = abs(math.hypot(u - 256, v - 256) - 72) < 5
                if border or abs(v - 256) < 4 or centre:
                    color = LINE
            # Two rods across, each with three men.
            for rod_v, man in ((168, RED), (344, ROD)):
                if abs(v - rod_v) < 7:
                    color = ROD
                for man_u in (146, 256, 366):
                    if abs(u - man_u) < 20 and abs(v - rod_v) < 30:
                        color = man
            if math.hypot(u - 300, v - 256) < 26:
                color = BALL
            px.extend(color)
    return bytes(px)


def png(size, data):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b"")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    for size in (192, 512):
        with open(f"{out}/icon-{size}.png", "wb") as f:
            f.write(png(size, draw(size)))


if __name__ == "__main__":
    main()
