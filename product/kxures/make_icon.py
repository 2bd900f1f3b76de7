#!/usr/bin/env python3
"""Writes kxures.ico: a 32x32 and a 16x16 image, 32 bits per pixel.

The picture is a plain drawing of our own: a dark blue square with a
light "K" made of three strokes. Run it again only to change the icon;
the .ico it writes is kept in the repository.
"""
import struct
import sys


def pixel(x, y, size):
    # Coordinates on a 16-unit grid so both sizes show the same drawing.
    u = x * 16.0 / size
    v = y * 16.0 / size
    if u < 1 or v < 1 or u >= 15 or v >= 15:
        return (0x40, 0x30, 0x10, 0xFF)  # border, BGRA
    stem = 4 <= u < 6.5
    arm = abs((u - 6) - abs(v - 8)) < 1.3 and u >= 6
    if stem or arm:
        return (0xF0, 0xE8, 0xD0, 0xFF)
    return (0xA0, 0x50, 0x20, 0xFF)


def image(size):
    rows = []
    # DIB rows run bottom-up.
    for y in reversed(range(size)):
        rows.append(b"".join(struct.pack("4B", *pixel(x, y, size)) for x in range(size)))
    xor = b"".join(rows)
    mask_row = ((size + 31) // 32) * 4
    and_mask = b"\0" * (mask_row * size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0,
                         len(xor) + len(and_mask), 0, 0, 0, 0)
    return header + xor + and_mask


def main(path):
    sizes = [32, 16]
    images = [image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "kxures.ico")
