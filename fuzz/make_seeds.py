#!/usr/bin/env python3
"""Writes the small seed corpora of the fuzz targets (run once; the seeds are committed).
   fuzz/make_seeds.py [build-fuzz/kestran-ogg-seeds]
Python has no Vorbis encoder, so the Ogg seeds come from our own encoder, built in the fuzz build."""
import math, os, struct, subprocess, sys, zlib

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

# Sound effects: the wave encodings SDL reads. PCM in 8, 16 and 32 bits, float, a-law and
# mu-law, IMA and Microsoft ADPCM, and one with extra chunks before and after the samples.
def wave(tag, channels, rate, bits, block_align, data, extra_fmt=b"", chunks_before=b"", chunks_after=b""):
    fmt = struct.pack("<HHIIHH", tag, channels, rate, rate * block_align, block_align, bits)
    if tag != 1 or extra_fmt:
        fmt += struct.pack("<H", len(extra_fmt)) + extra_fmt
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + chunks_before
    body += b"data" + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"") + chunks_after
    return b"RIFF" + struct.pack("<I", len(body)) + body

def sine(n, scale):
    return [round(scale * math.sin(2 * math.pi * 440 * i / 8000)) for i in range(n)]

write("wave", "pcm8.wav", wave(1, 1, 8000, 8, 1, bytes(128 + s for s in sine(64, 100))))
write("wave", "pcm16stereo.wav", wave(1, 2, 11025, 16, 4, b"".join(struct.pack("<hh", s, -s) for s in sine(48, 9000))))
write("wave", "pcm32.wav", wave(1, 1, 8000, 32, 4, b"".join(struct.pack("<i", s << 16) for s in sine(32, 9000))))
write("wave", "float.wav", wave(3, 1, 8000, 32, 4, b"".join(struct.pack("<f", s / 32768) for s in sine(32, 9000))))
write("wave", "alaw.wav", wave(6, 1, 8000, 8, 1, bytes(range(0, 256, 5))))
write("wave", "mulaw.wav", wave(7, 1, 8000, 8, 1, bytes(range(255, 0, -5))))
ima_block = struct.pack("<hBB", 0, 10, 0) + bytes((i * 37) % 256 for i in range(60))
write("wave", "ima.wav", wave(0x11, 1, 8000, 4, len(ima_block), ima_block * 2,
                              extra_fmt=struct.pack("<H", 1 + 2 * (len(ima_block) - 4))))
ms_coefs = [(256, 0), (512, -256), (0, 0), (192, 64), (240, 0), (460, -208), (392, -232)]
ms_block = struct.pack("<Bhhh", 1, 16, 100, -100) + bytes((i * 53) % 256 for i in range(57))
write("wave", "msadpcm.wav", wave(2, 1, 8000, 4, len(ms_block), ms_block * 2,
                                  extra_fmt=struct.pack("<HH", 2 + 2 * (len(ms_block) - 7), len(ms_coefs))
                                  + b"".join(struct.pack("<hh", a, b) for a, b in ms_coefs)))
write("wave", "chunks.wav", wave(1, 1, 8000, 16, 2, b"".join(struct.pack("<h", s) for s in sine(40, 9000)),
                                 chunks_before=b"fact" + struct.pack("<II", 4, 40),
                                 chunks_after=b"LIST" + struct.pack("<I", 10) + b"INFOISFT\0\0"))
# Found by fuzzing: a tiny effect whose data chunk claims 1.6 GB.
claims = bytearray(wave(6, 1, 8000, 8, 1, bytes(range(90, 117)), extra_fmt=b""))
data_at = claims.index(b"data") + 4
claims[data_at:data_at + 4] = struct.pack("<I", 0x5F5A0034)
write("wave", "claims-gigabytes.wav", bytes(claims))
write("wave", "headerless-claims.wav", bytes(claims[8:]))  # the same without its RIFF header

# Story scripts: the first line is the label to skip to. CP932 text (with second bytes that
# look like ASCII), several arguments, a label missing, a last line without LF, CR LF ends.
def script(label, lines, tail=b""):
    return label + b"\n" + b"".join(l + b"\n" for l in lines) + tail

sjis = "\u3042\u8868\u793a".encode("cp932")  # hiragana a, then kanji whose second byte is 0x5C
write("script", "story.txt", script(b"LABEL2", [b"<MESSAGE>" + sjis + b";", b"<WAIT>1500;", b"<JUMP>LABEL2;",
                                                  b"<MESSAGE>skipped;", b"<LABEL2>", b"<BGM>op;1;", b"<END>"]))
write("script", "numbers.txt", script(b"X", [b"<POS>-12;+3.5e2;", b"<POS> 99999999999;1e-400;", b"<X>;;;",
                                             b"<>>a<b>c;d;e;f;"]))
write("script", "missing.txt", script(b"NOWHERE", [b"<A>", b"", b"plain text", b"<B>x;y;"], tail=b"<C>no end"))
write("script", "crlf.txt", script(b"L\r", [b"<A>1;\r", b"<L>\r", b"<L>"]))

if len(sys.argv) > 1:
    ogg = os.path.join(here, "corpus", "ogg")
    os.makedirs(ogg, exist_ok=True)
    subprocess.run([sys.argv[1], ogg], check=True)
