#!/usr/bin/env python3
"""Writes the small seed corpora of the fuzz targets (run once; the seeds are committed)."""
import os, struct, zlib

here = os.path.dirname(os.path.abspath(__file__))

def write(folder, name, data):
    os.makedirs(os.path.join(here, "corpus", folder), exist_ok=True)
    with open(os.path.join(here, "corpus", folder, name), "wb") as f:
        f.write(data)

def png(width, height, colour_type, bit_depth, row_bytes, palette=None):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row_bytes(y) for y in range(height))
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0))
    if palette:
        out += chunk(b"PLTE", palette)
    return out + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")

# Pictures: RGB, RGBA, grey with alpha (accepted); palette, grey, 16-bit (refused).
write("picture", "rgb.png", png(5, 3, 2, 8, lambda y: bytes((x * 40 + y) % 256 for x in range(15))))
write("picture", "rgba.png", png(4, 4, 6, 8, lambda y: bytes((x * 17 + y * 3) % 256 for x in range(16))))
write("picture", "greyalpha.png", png(3, 2, 4, 8, lambda y: bytes([10, 255, 200, 0, 90, 128])))
write("picture", "palette.png", png(2, 2, 3, 8, lambda y: bytes([0, 1]), palette=bytes([255, 0, 0, 0, 0, 255])))
write("picture", "grey.png", png(2, 2, 0, 8, lambda y: bytes([0, 255])))
write("picture", "rgb16.png", png(1, 1, 2, 16, lambda y: bytes(6)))

# Settings: a fresh record, a short file, an empty one.
record = bytes([1, 1, 0, 1, 1, 0, 1, 1, 0]) + bytes(3) + bytes(4)
record += b"".join(struct.pack("<5q", 5000, 2500, 100, 0, 0) + bytes(8) for _ in range(6))
record += struct.pack("<ii", 125, 32)
assert len(record) == 312
write("settings", "record.bin", record)
write("settings", "short.bin", record[:100])
write("settings", "empty.bin", b"")
