"""Checks the generated data set against what the game relies on.

usage: /usr/bin/python3 tools/art/check.py [REPO_ROOT]
Reads image/, image@2x/, image@3x/, sound/ and icons/ and verifies sizes,
transparency rules, the alignment of the grid and the score area with the
board geometry, the larger sets against the 1x pictures, digit cells, the
effects' length and fades, and the music loops' length, seam and common
loudness. Needs python3-numpy; the music checks need oggdec
(vorbis-tools). Ends with 'N passed, N failed'.
"""
import math
import os
import subprocess
import sys
import tempfile
import wave
import zlib

import numpy as np

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
results = []


def check(name, ok, detail=""):
    results.append(bool(ok))
    print(("ok    " if ok else "FAIL  ") + name + ("" if ok else "  -- " + detail))


# ------------------------------------------------------------ PNG reading

def read_png(path):
    """Decode an 8-bit, non-interlaced RGB/RGBA PNG to uint8 (H, W, C)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, hdr = 8, b"", None
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            hdr = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    w, h = int.from_bytes(hdr[0:4], "big"), int.from_bytes(hdr[4:8], "big")
    depth, ctype, interlace = hdr[8], hdr[9], hdr[12]
    if depth != 8 or ctype not in (2, 6) or interlace:
        raise ValueError("unsupported PNG form")
    ch = 4 if ctype == 6 else 3
    raw = np.frombuffer(zlib.decompress(idat), np.uint8).reshape(h, 1 + w * ch)
    out = np.zeros((h, w * ch), np.int32)
    for y in range(h):
        ft, line = raw[y, 0], raw[y, 1:].astype(np.int32)
        prev = out[y - 1] if y else np.zeros(w * ch, np.int32)
        if ft == 0:
            cur = line
        elif ft == 2:
            cur = (line + prev) & 0xFF
        else:
            cur = np.zeros(w * ch, np.int32)
            for x in range(w * ch):
                a = cur[x - ch] if x >= ch else 0
                b = prev[x]
                c = prev[x - ch] if x >= ch else 0
                if ft == 1:
                    p = a
                elif ft == 3:
                    p = (a + b) // 2
                else:
                    pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                    p = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                cur[x] = (line[x] + p) & 0xFF
        out[y] = cur
    return out.reshape(h, w, ch).astype(np.uint8)


def img(name):
    return read_png(os.path.join(ROOT, "image", name))


# -------------------------------------------------------------- geometry

def cells():
    for r in range(9):
        for c in range(5 + r if r <= 4 else 13 - r):
            yield r, c, 144 + 40 * r, 21 + 24 * abs(r - 4) + 48 * c


LEVEL_PICTURES = ["level%s.img" % name for name in
                  ("classic", "casual", "steady", "sharp", "strong", "master")]
FULL = ["grid.img", "title256.img", "choice.img", "statistics.img", "options.img", "totalblack.img",
        "totalwhite.img"] + \
    ["back%02d.img" % i for i in range(4)] + ["back%02dm.img" % i for i in range(4)]
MARKS = ["marklegal.img", "marklast.img", "markhint.img", "markcursor.img"]
NOTICES = ["passblack.img", "passwhite.img"]
SAVING_NOTICES = ["savingfailing.img", "savingagain.img"]
OPTION_VALUES = ["value%s.img" % name for name in
                 ("on", "off", "window", "fullscreen", "normal", "fast", "show")]
SMALL32 = ["black.img", "white.img", "blackorb.img", "whiteorb.img",
           "emeraldorb2.img", "emeraldorb3.img"] + MARKS
KEYED = ["grid.img", "title256.img", "black.img", "white.img", "wb0.img", "wb1.img", "wb2.img",
         "blackorb.img", "whiteorb.img", "bargreen.img", "numbers.img", "emeraldorb2.img",
         "emeraldorb3.img", "titlebarcom.img", "titlebarhuman.img", "titlebarexit.img",
         "plateplay.img", "platetitle.img", "plateexit.img", "winblack.img", "winwhite.img",
         "windraw.img", "titlecontinue.img", "optionsmark.img", "keys.img"] + LEVEL_PICTURES + MARKS + \
    NOTICES + SAVING_NOTICES + OPTION_VALUES + \
    ["back%02dm.img" % i for i in range(4)]
OPAQUE = ["choice.img", "statistics.img", "options.img", "totalblack.img", "totalwhite.img"] + \
    ["back%02d.img" % i for i in range(4)]


def alpha(a):
    return a[..., 3] if a.shape[2] == 4 else np.full(a.shape[:2], 255, np.uint8)


def check_images():
    loaded = {}
    for name in sorted(set(FULL + SMALL32 + KEYED + OPAQUE + ["icon.img"])):
        path = os.path.join(ROOT, "image", name)
        try:
            loaded[name] = read_png(path)
            check("decodes: " + name, True)
        except (OSError, ValueError, zlib.error) as e:
            check("decodes: " + name, False, str(e))
    get = loaded.get
    for name in FULL:
        if name in loaded:
            check("640x480: " + name, loaded[name].shape[:2] == (480, 640), str(loaded[name].shape))
    for name in SMALL32:
        if name in loaded:
            check("32x32: " + name, loaded[name].shape[:2] == (32, 32), str(loaded[name].shape))
    if "numbers.img" in loaded:
        check("digit strip 190x26", loaded["numbers.img"].shape[:2] == (26, 190))
    for k in range(3):
        a = get("wb%d.img" % k)
        if a is not None:
            check("wb%d square" % k, a.shape[0] == a.shape[1], str(a.shape))
    for name in OPAQUE:
        if name in loaded:
            check("opaque: " + name, (alpha(loaded[name]) == 255).all())
    for name in KEYED:
        a = get(name)
        if a is None:
            continue
        if a.shape[2] != 4:
            check("has alpha: " + name, False, "RGB only")
            continue
        vis = a[..., 3] > 0
        exact_black = vis & (a[..., :3].max(axis=2) == 0)
        check("no exact black where visible: " + name, not exact_black.any(),
              "%d pixels" % exact_black.sum())
        hidden_rgb = (~vis) & (a[..., :3].max(axis=2) > 0)
        check("transparent pixels are black: " + name, not hidden_rgb.any())
    if "totalblack.img" in loaded:
        check("totalblack is solid black", (loaded["totalblack.img"][..., :3] == 0).all())
    if "totalwhite.img" in loaded:
        check("totalwhite is solid white", (loaded["totalwhite.img"][..., :3] == 255).all())

    grid = get("grid.img")
    if grid is not None:
        ga = grid[..., 3].astype(int)
        on_line, clear = [], []
        for r, c, x, y in cells():
            cx, cy = x + 16, y + 16
            # the middle of each flat top and bottom edge lies on the grid line
            on_line += [ga[cy - 24, cx], ga[cy - 25, cx], ga[cy + 23, cx], ga[cy + 24, cx]]
            clear.append(ga[y + 4:y + 28, x + 4:x + 28].max())
        on = np.array(on_line).reshape(-1, 2).max(axis=1)
        check("grid lines on every cell's top and bottom edge", (on >= 128).all(),
              "weak at %d edges" % (on < 128).sum())
        check("grid leaves every stone box clear", max(clear) == 0, "max alpha %d" % max(clear))

    for i in range(4):
        ov = get("back%02dm.img" % i)
        if ov is None:
            continue
        trough = ov[464:474, 146:493]
        check("overlay %d: score bar trough opaque" % i, (trough[..., 3] == 255).all())
        check("overlay %d: score bar trough light" % i, trough[..., :3].min() >= 170,
              "min %d" % trough[..., :3].min())
        centres = [ov[y + 16, x + 16, 3] for _, _, x, y in cells()]
        check("overlay %d: board body under every cell" % i, min(centres) == 255)
        for base in (73, 589):
            behind = ov[447:473, base:base + 38].astype(float)
            lum = (behind[..., :3] * [0.3, 0.59, 0.11]).sum(axis=2)
            check("overlay %d: calm dark area behind digits at %d" % (i, base),
                  (behind[..., 3] == 255).all() and lum.max() < 110 and lum.std() < 12,
                  "max %.0f std %.1f" % (lum.max(), lum.std()))

    for name in ("black.img", "white.img"):
        a = get(name)
        if a is None:
            continue
        al = a[..., 3].astype(float)
        ys, xs = np.mgrid[0:32, 0:32] + 0.5
        cx = (al * xs).sum() / al.sum()
        cy = (al[:, :] * ys).sum() / al.sum()
        check(name + " centred in its box", abs(cx - 16) < 0.5 and abs(cy - 16) < 1.5,
              "centroid (%.2f, %.2f)" % (cx, cy))
        check(name + " solid in the middle, clear in the corners",
              al[12:20, 12:20].min() == 255 and al[0, 0] == 0 and al[31, 31] == 0)
    b, w = get("black.img"), get("white.img")
    if b is not None and w is not None:
        check("black stone darker than white", b[16, 16, :3].mean() + 100 < w[16, 16, :3].mean())

    num = get("numbers.img")
    if num is not None:
        cellsd = [num[:, 19 * k:19 * k + 19, 3] for k in range(10)]
        check("every digit cell has ink", all(c.max() == 255 for c in cellsd))
        borders = [num[:, 19 * k, 3].max() for k in range(1, 10)]
        check("digits stay inside their cells", max(borders) < 64, "edge alpha %d" % max(borders))
        flat = [c.astype(int).ravel() for c in cellsd]
        distinct = min(np.abs(flat[i] - flat[j]).sum() for i in range(10) for j in range(i + 1, 10))
        check("the ten digits differ", distinct > 2000)

    t = get("title256.img")
    if t is not None:
        check("title picture leaves the bars' area free", t[270:, :, 3].max() == 0)
    bar = get("bargreen.img")
    if bar is not None:
        h, wdt = bar.shape[:2]
        check("bar highlight spans x 146..492 from x 143", wdt >= 350 and h >= 10 and
              bar[5, 3:350, 3].min() > 0, "size %dx%d" % (wdt, h))
    for name, y in (("titlebarcom.img", 284), ("titlebarhuman.img", 347), ("titlebarexit.img", 410)):
        a = get(name)
        if a is not None:
            hh, ww = a.shape[:2]
            check(name + " covers its hit box", ww >= 228 and hh >= 39, "%dx%d" % (ww, hh))
    for k, name in enumerate(("plateplay.img", "platetitle.img", "plateexit.img")):
        a = get(name)
        if a is not None:
            hh, ww = a.shape[:2]
            check(name + " fits beside its neighbours and holds the socket",
                  ww <= 155 and ww >= 83 and hh >= 87, "%dx%d" % (ww, hh))
    for name in ("winblack.img", "winwhite.img", "windraw.img"):
        a = get(name)
        if a is not None:
            hh, ww = a.shape[:2]
            check(name + " stays above the menu plates", 61 + hh <= 250 and 93 + ww <= 640)
    ch = get("choice.img")
    if ch is not None:
        lum = ch[..., :3].astype(float).mean(axis=2)
        check("choice: black stone at the black zoom start", lum[236, 158] < 80)
        check("choice: white stone at the white zoom start", lum[234, 483] > 180)
        check("choice: instruction text in the bottom strip", lum[421:480].std() > 8)
    for name in LEVEL_PICTURES:
        a = get(name)
        if a is not None:
            hh, ww = a.shape[:2]
            # drawn at (441, 434) inside the strip's slot, below the side regions
            check(name + " fits the level slot", 441 + ww <= 626 and 434 + hh <= 470 and
                  alpha(a).max() == 255, "%dx%d" % (ww, hh))
    for name in NOTICES:
        a = get(name)
        if a is not None:
            hh, ww = a.shape[:2]
            # drawn at (220, 4), over the top of the board
            check(name + " fits over the top of the board", 220 + ww <= 496 and 4 + hh <= 53 and
                  alpha(a).max() == 255, "%dx%d" % (ww, hh))
    for name in SAVING_NOTICES:
        a = get(name)
        if a is not None:
            hh, ww = a.shape[:2]
            # drawn at (8, 4), left of the pass notice and above the result plate
            check(name + " fits the top-left corner", 8 + ww <= 220 and 4 + hh <= 61 and
                  alpha(a).max() == 255, "%dx%d" % (ww, hh))
    for name in MARKS:
        a = get(name)
        if a is not None:
            check(name + " clear in its box's corners", alpha(a)[[0, 0, 31, 31], [0, 31, 0, 31]].max() == 0)
    for size in (32, 48, 256):
        p = os.path.join(ROOT, "icons", "hexflip-%d.png" % size)
        try:
            a = read_png(p)
            check("icon %d" % size, a.shape == (size, size, 4))
        except (OSError, ValueError) as e:
            check("icon %d" % size, False, str(e))
    ic = get("icon.img")
    if ic is not None:
        check("window icon 64x64 with alpha", ic.shape == (64, 64, 4))


# ------------------------------------------------------- the larger sets

def png_header(path):
    """(width, height, colour type) from a PNG's IHDR."""
    with open(path, "rb") as f:
        head = f.read(33)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError("not a PNG")
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big"), head[25]


def shrink(a, factor):
    """Box average of a straight-alpha picture, weighted by alpha, as floats."""
    h, w, ch = a.shape
    f = a.astype(float).reshape(h // factor, factor, w // factor, factor, ch)
    if ch == 3:
        return f.mean(axis=(1, 3))
    al = f[..., 3:4]
    rgb = (f[..., :3] * al).sum(axis=(1, 3)) / np.maximum(al.sum(axis=(1, 3)), 1e-9)
    return np.concatenate([rgb, al.mean(axis=(1, 3))], -1)


def check_larger_sets():
    """image@2x/ and image@3x/ hold every picture of image/ at exactly 2 and
    3 times its size, of the same kind, drawn with the same content."""
    names = sorted(os.listdir(os.path.join(ROOT, "image")))
    for factor in (2, 3):
        folder = os.path.join(ROOT, "image@%dx" % factor)
        ok, wrong = 0, []
        for name in names:
            try:
                w1, h1, t1 = png_header(os.path.join(ROOT, "image", name))
                w, h, t = png_header(os.path.join(folder, name))
            except (OSError, ValueError) as e:
                wrong.append("%s (%s)" % (name, e))
                continue
            if (w, h, t) != (w1 * factor, h1 * factor, t1):
                wrong.append("%s %dx%d type %d" % (name, w, h, t))
        check("%dx: every picture at %d times its size, same kind" % (factor, factor),
              not wrong, ", ".join(wrong))
        # Small pictures decode quickly: shrunk back, they match the 1x picture.
        for name in SMALL32 + ["numbers.img", "wb0.img", "wb1.img", "wb2.img"]:
            try:
                small, large = img(name), read_png(os.path.join(folder, name))
            except (OSError, ValueError, zlib.error) as e:
                check("%dx: %s decodes" % (factor, name), False, str(e))
                continue
            if large.shape[:2] != (small.shape[0] * factor, small.shape[1] * factor):
                continue   # reported above
            back, one = shrink(large, factor), small.astype(float)
            alpha_diff = np.abs(back[..., 3] - one[..., 3]).mean()
            seen = (back[..., 3] > 128) & (one[..., 3] > 128)
            colour_diff = np.abs(back[..., :3] - one[..., :3])[seen].mean()
            check("%dx: %s shrunk back matches the 1x picture" % (factor, name),
                  alpha_diff < 6 and colour_diff < 10,
                  "alpha %.1f colour %.1f" % (alpha_diff, colour_diff))
        try:
            grid = read_png(os.path.join(folder, "grid.img"))
        except (OSError, ValueError, zlib.error) as e:
            check("%dx: grid decodes" % factor, False, str(e))
            continue
        ga = grid[..., 3].astype(int)
        on_line, clear = [], []
        for r, c, x, y in cells():
            cx, cy = (x + 16) * factor, (y + 16) * factor
            on_line.append(ga[cy - 25 * factor:cy - 23 * factor, cx].max())
            on_line.append(ga[cy + 23 * factor:cy + 25 * factor, cx].max())
            clear.append(ga[(y + 4) * factor:(y + 28) * factor, (x + 4) * factor:(x + 28) * factor].max())
        check("%dx: grid lines on every cell's top and bottom edge" % factor,
              min(on_line) >= 128, "weakest %d" % min(on_line))
        check("%dx: grid leaves every stone box clear" % factor, max(clear) == 0,
              "max alpha %d" % max(clear))


# ----------------------------------------------------------------- sound

def read_wav(path):
    with wave.open(path) as w:
        ch, sr, width = w.getnchannels(), w.getframerate(), w.getsampwidth()
        x = np.frombuffer(w.readframes(w.getnframes()), "<i2").astype(float) / 32768.0
    return x.reshape(-1, ch), sr, width


def check_sounds():
    for name in ("reverse", "on", "menu", "appear"):
        path = os.path.join(ROOT, "sound", name + ".eff")
        try:
            x, sr, width = read_wav(path)
        except (OSError, wave.Error, EOFError) as e:
            check("effect decodes: " + name, False, str(e))
            continue
        check("effect %s: 44.1 kHz 16-bit" % name, sr == 44100 and width == 2)
        check("effect %s: under half a second" % name, len(x) < sr // 2, "%d samples" % len(x))
        ms = sr // 1000
        check("effect %s: starts and ends silent" % name,
              np.abs(x[:1]).max() < 1e-3 and np.abs(x[-ms:]).max() < 0.01)
        check("effect %s: audible" % name, np.abs(x).max() > 0.1)
    oggdec = subprocess.run(["sh", "-c", "command -v oggdec"], capture_output=True).returncode == 0
    if not oggdec:
        print("skip  music checks: oggdec (vorbis-tools) not installed")
        return
    levels = []
    with tempfile.TemporaryDirectory() as tmp:
        for name in ("title", "00", "01", "02", "03"):
            src = os.path.join(ROOT, "sound", name + ".bgm")
            dst = os.path.join(tmp, name + ".wav")
            r = subprocess.run(["oggdec", "-Q", "-o", dst, src], capture_output=True)
            if r.returncode != 0:
                check("music decodes: " + name, False, r.stderr.decode()[:200])
                continue
            x, sr, _ = read_wav(dst)
            dur = len(x) / sr
            check("music %s: 60 to 120 s" % name, 60 <= dur <= 120, "%.1f s" % dur)
            check("music %s: stereo 44.1 kHz" % name, x.shape[1] == 2 and sr == 44100)
            step = np.abs(np.diff(x, axis=0)).mean()
            seam = np.abs(x[0] - x[-1]).max()
            check("music %s: no jump at the loop point" % name, seam < 6 * step + 0.002,
                  "seam %.4f vs step %.4f" % (seam, step))
            check("music %s: no clipping" % name, np.abs(x).max() < 0.98)
            levels.append(20 * math.log10(math.sqrt((x ** 2).mean())))
    if levels:
        check("music loudness within 1 dB across tracks", max(levels) - min(levels) < 1.0,
              " ".join("%.1f" % v for v in levels))


def check_total_size():
    total = 0
    for d in ("image", "image@2x", "image@3x", "sound"):
        for f in os.listdir(os.path.join(ROOT, d)):
            total += os.path.getsize(os.path.join(ROOT, d, f))
    check("image/, image@2x/, image@3x/ and sound/ under 40 MB", total < 40 * 1024 * 1024,
          "%d bytes" % total)


if __name__ == "__main__":
    check_images()
    check_larger_sets()
    check_sounds()
    check_total_size()
    passed = sum(results)
    print("%d passed, %d failed" % (passed, len(results) - passed))
    sys.exit(0 if passed == len(results) else 1)
