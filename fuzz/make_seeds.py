#!/usr/bin/env python3
"""Writes small seed files for the fuzz targets: a few pictures of every kind
the game reads (BMP, PNG, JPEG, TGA, DDS, in their common variants) and short
sounds of every effect format (WAV, Ogg Vorbis, MP3).

usage: make_seeds.py OUTPUT_FOLDER   (writes OUTPUT_FOLDER/image, OUTPUT_FOLDER/sound)
JPEG, Ogg and MP3 seeds need cjpeg, oggenc and lame (tools/setup.sh --fuzz).
"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import zlib

W, H = 6, 5


def colour(x, y):
    return (x * 40 % 256, y * 50 % 256, (x + y) * 30 % 256)


def bmp(bits, compression=0, os2=False):
    palette = b""
    if bits <= 8:
        palette = b"".join(bytes((i * 16 % 256, i * 32 % 256, i * 8 % 256, 0)) for i in range(1 << bits))
    rows = []
    for y in reversed(range(H)):
        if bits == 24:
            row = b"".join(bytes(reversed(colour(x, y))) for x in range(W))
        elif bits == 32:
            row = b"".join(bytes(reversed(colour(x, y))) + b"\x80" for x in range(W))
        elif bits == 8:
            row = bytes((x + y) % 256 for x in range(W))
        else:  # 4
            row = bytes(((x % 16) << 4) | ((x + 1) % 16) for x in range(0, W, 2))
        rows.append(row + b"\0" * (-len(row) % 4))
    data = b"".join(rows)
    if compression == 1:  # RLE8: a run, literals, end of line, end of bitmap
        data = b"".join(b"\x03\x05\x00\x03\x01\x02\x03\x00\x00\x00" for _ in range(H)) + b"\x00\x01"
    if compression == 2:  # RLE4
        data = b"".join(b"\x03\x12\x00\x03\x34\x50\x00\x00" for _ in range(H)) + b"\x00\x01"
    masks = b""
    if compression == 3:
        masks = struct.pack("<III", 0xFF0000, 0xFF00, 0xFF)
    if os2:
        header = struct.pack("<IHHHH", 12, W, H, 1, bits)
    else:
        header = struct.pack("<IiiHHIIiiII", 40, W, H, 1, bits, compression, len(data), 2835, 2835, 0, 0)
    offset = 14 + len(header) + len(masks) + len(palette)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + header + masks + palette + data


def tga(kind, bits):
    mapped = kind in (1, 9)
    header = struct.pack("<BBBHHBHHHHBB", 0, 1 if mapped else 0, kind, 0, 16 if mapped else 0,
                         24 if mapped else 0, 0, 0, W, H, bits, 0x20 | (8 if bits == 32 else 0))
    colour_map = b"".join(bytes((i * 16, i * 8, 255 - i)) for i in range(16)) if mapped else b""
    pixel_bytes = bits // 8

    def pixel(x, y):
        if kind in (1, 9, 3, 11):
            return bytes(((x + y) % 16,))
        c = bytes(reversed(colour(x, y)))
        return c + b"\xC0" if pixel_bytes == 4 else c

    if kind in (1, 2, 3):
        data = b"".join(pixel(x, y) for y in range(H) for x in range(W))
    else:  # a run of three, then literals, each row
        data = b"".join(bytes((0x82,)) + pixel(0, y) + bytes((W - 4,)) +
                        b"".join(pixel(x, y) for x in range(3, W)) for y in range(H))
    return header + colour_map + data


def dds(fourcc=None, bits=32):
    flags = 0x1007
    if fourcc:
        pixel_format = struct.pack("<II4sI4I", 32, 0x4, fourcc, 0, 0, 0, 0, 0)
        block = 8 if fourcc == b"DXT1" else 16
        data = bytes((i * 37) % 256 for i in range(((W + 3) // 4) * ((H + 3) // 4) * block))
    else:
        alpha = bits == 32
        pixel_format = struct.pack("<IIII4I", 32, 0x40 | (1 if alpha else 0), 0, bits, 0xFF0000, 0xFF00,
                                   0xFF, 0xFF000000 if alpha else 0)
        data = b"".join(bytes(reversed(colour(x, y))) + (b"\x90" if alpha else b"")
                        for y in range(H) for x in range(W))
    header = struct.pack("<IIIIIII", 124, flags, H, W, 0, 0, 0) + b"\0" * 44 + pixel_format
    header += struct.pack("<IIIII", 0x1000, 0, 0, 0, 0)
    return b"DDS " + header + data


def png(colour_type, interlace=0):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    channels = {0: 1, 2: 3, 3: 1, 6: 4}[colour_type]
    raw = b""
    for y in range(H):
        raw += b"\0"
        for x in range(W):
            r, g, b = colour(x, y)
            raw += {0: bytes((r,)), 2: bytes((r, g, b)), 3: bytes(((x + y) % 4,)),
                    6: bytes((r, g, b, 200))}[colour_type]
    body = chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, colour_type, 0, 0, 0))
    if colour_type == 3:
        body += chunk(b"PLTE", bytes((0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255)))
    assert channels
    return b"\x89PNG\r\n\x1a\n" + body + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def jpegs(folder):
    with tempfile.TemporaryDirectory() as work:
        ppm = os.path.join(work, "in.ppm")
        with open(ppm, "wb") as out:
            out.write(b"P6 %d %d 255\n" % (W * 3, H * 3))
            out.write(b"".join(bytes(colour(x, y)) for y in range(H * 3) for x in range(W * 3)))
        for name, options in (("baseline", []), ("progressive", ["-progressive"]),
                              ("grey", ["-grayscale"]), ("restarts", ["-restart", "1"])):
            subprocess.run(["cjpeg", "-quality", "50", *options, "-outfile",
                            os.path.join(folder, "jpeg-%s.img" % name), ppm], check=True)


def wav(rate, channels, bits, seconds):
    frames = int(rate * seconds)
    samples = bytearray()
    for n in range(frames):
        value = math.sin(2 * math.pi * 440 * n / rate)
        for _ in range(channels):
            if bits == 8:
                samples += bytes((int(128 + 100 * value),))
            else:
                samples += struct.pack("<h", int(12000 * value))
    block = channels * bits // 8
    return (b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, channels, rate, rate * block, block, bits) +
            b"data" + struct.pack("<I", len(samples)) + bytes(samples))


def sounds(folder):
    write(folder, "wav-8bit-mono.eff", wav(8000, 1, 8, 0.05))
    write(folder, "wav-16bit-stereo.eff", wav(22050, 2, 16, 0.05))
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "tone.wav")
        write(work, "tone.wav", wav(22050, 1, 16, 0.1))
        subprocess.run(["oggenc", "--quiet", "-q", "0", "-o", os.path.join(folder, "ogg.eff"), source],
                       check=True)
        subprocess.run(["lame", "--quiet", "-b", "32", source, os.path.join(folder, "mp3.eff")],
                       check=True)


def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def main():
    image = os.path.join(sys.argv[1], "image")
    sound = os.path.join(sys.argv[1], "sound")
    os.makedirs(image, exist_ok=True)
    os.makedirs(sound, exist_ok=True)
    pictures = {
        "bmp-24.img": bmp(24), "bmp-32-bitfields.img": bmp(32, 3), "bmp-8.img": bmp(8),
        "bmp-4.img": bmp(4), "bmp-rle8.img": bmp(8, 1), "bmp-rle4.img": bmp(4, 2),
        "bmp-os2.img": bmp(24, os2=True),
        "tga-24.img": tga(2, 24), "tga-32.img": tga(2, 32), "tga-rle.img": tga(10, 24),
        "tga-rle-32.img": tga(10, 32), "tga-mapped.img": tga(1, 8), "tga-grey.img": tga(3, 8),
        "tga-grey-rle.img": tga(11, 8), "tga-mapped-rle.img": tga(9, 8),
        "dds-32.img": dds(), "dds-24.img": dds(bits=24), "dds-dxt1.img": dds(b"DXT1"),
        "dds-dxt3.img": dds(b"DXT3"), "dds-dxt5.img": dds(b"DXT5"),
        "png-grey.img": png(0), "png-rgb.img": png(2), "png-palette.img": png(3),
        "png-rgba.img": png(6),
    }
    for name, data in pictures.items():
        write(image, name, data)
    jpegs(image)
    sounds(sound)


if __name__ == "__main__":
    main()
