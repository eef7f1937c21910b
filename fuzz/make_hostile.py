#!/usr/bin/env python3
"""Rebuilds the crafted hostile files kept under tests/data/hostile/: tiny
pictures whose headers claim huge sizes, whole pictures far larger than the
game draws anything, pictures in formats the game does not read, and effects in formats SDL_mixer would decode whole or far longer
than an effect. (Files that the fuzzers found are kept beside them as found.)

usage: make_hostile.py [FOLDER]   (default: tests/data/hostile next to this script)
The two long silences need oggenc and lame (tools/setup.sh --fuzz).
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

SIDE = 12000  # far beyond the 4096 the game accepts


def bmp_claiming_268_million_rows():
    # 38 bytes: the file header and the first 24 bytes of a 40-byte info header.
    info = struct.pack("<IiiHHI", 40, 7, 268435456, 1, 24, 0)
    return b"BM" + struct.pack("<IHHI", 38, 0, 0, 54) + info + b"\0" * 4


def qoi_claiming():
    body = b"qoif" + struct.pack(">II", 16384, 16384) + bytes((4, 0))
    return body + b"\xfe\x10\x20\x30" + b"\xc0" * 16 + b"\0" * 7 + b"\x01"


def jpeg_claiming():
    dqt = b"\xff\xdb" + struct.pack(">H", 67) + b"\x00" + bytes([1] * 64)
    sof = b"\xff\xc0" + struct.pack(">HBHHB", 11, 8, SIDE, SIDE, 1) + bytes((1, 0x11, 0))
    # One DC and one AC table, each with a single one-bit code for symbol 0.
    dht = b"\xff\xc4" + struct.pack(">H", 2 + 2 * 17 + 2)
    for table in (0x00, 0x10):
        dht += bytes((table, 1) + (0,) * 15) + b"\x00"
    sos = b"\xff\xda" + struct.pack(">HB", 8, 1) + bytes((1, 0x00, 0, 63, 0))
    return b"\xff\xd8" + dqt + sof + dht + sos + b"\x00" * 8 + b"\xff\xd9"


def svg_claiming():
    return (b'<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">'
            b'<rect width="%d" height="%d" fill="red"/></svg>\n' % (SIDE, SIDE, SIDE, SIDE))


def gif_claiming():
    screen = b"GIF89a" + struct.pack("<HHBBB", SIDE, SIDE, 0x80, 0, 0) + b"\0\0\0\xff\xff\xff"
    image = b"\x2c" + struct.pack("<HHHHB", 0, 0, SIDE, SIDE, 0)
    return screen + image + b"\x02\x02\x44\x01\x00" + b"\x3b"


def rle_tga_claiming():
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 10, 0, 0, 0, 0, 0, SIDE, SIDE, 24, 0x20)
    return header + b"\xff\x00\x00\xff" * 16


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def whole_png(side):
    # One bit a pixel from a palette of two: a few KB that decode to side² pixels.
    header = struct.pack(">IIBBBBB", side, side, 1, 3, 0, 0, 0)
    rows = (b"\0" + b"\x55" * (side // 8)) * side
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) +
            png_chunk(b"PLTE", b"\x20\x60\xa0\xff\xff\xff") +
            png_chunk(b"IDAT", zlib.compress(rows, 9)) + png_chunk(b"IEND", b""))


def short_midi():
    # 36 bytes: a note held for the longest delta time a MIDI file can give.
    track = b"\x00\x90\x3c\x40" + b"\xff\xff\xff\x7f\x3c\x00" + b"\x00\xff\x2f\x00"
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, 96) + b"MTrk" + struct.pack(">I", len(track)) + track


def short_voc():
    # 32 bytes: a sound block whose length claims 16 MB, at the lowest rate.
    header = b"Creative Voice File\x1a" + struct.pack("<HHH", 26, 0x010A, 0x1129)
    return header + b"\x01" + b"\xff\xff\xff" + b"\x00\x00"


def silence(folder, name, seconds, encode):
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "silence.wav")
        frames = 8000 * seconds
        with open(source, "wb") as out:
            out.write(b"RIFF" + struct.pack("<I", 36 + 2 * frames) + b"WAVEfmt " +
                      struct.pack("<IHHIIHH", 16, 1, 1, 8000, 16000, 2, 16) +
                      b"data" + struct.pack("<I", 2 * frames) + b"\0" * (2 * frames))
        subprocess.run(encode(source, os.path.join(folder, name)), check=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "tests", "data", "hostile")
    image, sound = os.path.join(root, "image"), os.path.join(root, "sound")
    os.makedirs(image, exist_ok=True)
    os.makedirs(sound, exist_ok=True)
    files = {
        os.path.join(image, "bmp-claims-7-by-268-million.img"): bmp_claiming_268_million_rows(),
        os.path.join(image, "qoi-claims-16384-square.img"): qoi_claiming(),
        os.path.join(image, "jpeg-claims-12000-square.img"): jpeg_claiming(),
        os.path.join(image, "svg-claims-12000-square.img"): svg_claiming(),
        os.path.join(image, "gif-claims-12000-square.img"): gif_claiming(),
        os.path.join(image, "rle-tga-claims-12000-square.img"): rle_tga_claiming(),
        os.path.join(image, "png-4096-square-whole.img"): whole_png(4096),
        os.path.join(sound, "midi-36-bytes.eff"): short_midi(),
        os.path.join(sound, "voc-32-bytes.eff"): short_voc(),
    }
    for path, data in files.items():
        with open(path, "wb") as out:
            out.write(data)
    silence(sound, "ogg-ten-minutes-of-silence.eff", 600,
            lambda source, target: ["oggenc", "--quiet", "-q", "-1", "-o", target, source])
    silence(sound, "mp3-one-minute-of-silence.eff", 60,
            lambda source, target: ["lame", "--quiet", "-b", "8", source, target])


if __name__ == "__main__":
    main()
