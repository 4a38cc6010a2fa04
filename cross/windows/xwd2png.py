#!/usr/bin/env python3
"""Copies the screen of an Xvfb started with -fbdir (an XWD image it keeps up to date) into
a PNG file, cropped to a rectangle if one is given: xwd2png.py XVFB_SCREEN OUT.png [X Y W H]."""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, "rb").read()
    for order in (">", "<"):
        header = struct.unpack(order + "25I", data[:100])
        if header[1] == 7:  # the file format's version
            break
    else:
        raise SystemExit("%s is no XWD image" % path)
    (size, _, fmt, depth, width, height, _, byte_order, _, _, _, bpp, stride, _, rmask, gmask, bmask,
     _, _, ncolors) = header[:20]
    if fmt != 2 or bpp != 32:
        raise SystemExit("only 32-bit ZPixmap screens are read (got format %d, %d bits)" % (fmt, bpp))
    pixels = data[size + 12 * ncolors:]
    word = "<I" if byte_order == 0 else ">I"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    rs, gs, bs = shift(rmask), shift(gmask), shift(bmask)
    rows = []
    for y in range(height):
        row = bytearray()
        line = pixels[y * stride:y * stride + 4 * width]
        for (v,) in struct.iter_unpack(word, line):
            row += bytes(((v & rmask) >> rs, (v & gmask) >> gs, (v & bmask) >> bs))
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def main():
    width, height, rows = read_xwd(sys.argv[1])
    if len(sys.argv) == 7:
        x, y, w, h = (int(v) for v in sys.argv[3:7])
        x, y = max(0, x), max(0, y)
        w, h = min(w, width - x), min(h, height - y)
        rows = [row[3 * x:3 * (x + w)] for row in rows[y:y + h]]
        width, height = w, h
    write_png(sys.argv[2], width, height, rows)


if __name__ == "__main__":
    main()
