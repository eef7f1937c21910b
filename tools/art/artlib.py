"""Small drawing toolkit shared by the picture generator.

Pictures are composed as premultiplied RGBA float arrays (H, W, 4) in 0..1,
so cairo output, numpy effects (blur, noise, gradients) and compositing mix
freely. Everything is deterministic: fixed seeds, no clocks.
"""
import math
import struct
import zlib

import cairo
import numpy as np

# Fonts come from Debian packages (see CREDITS.md); generate.sh checks that
# fontconfig resolves them, because cairo would silently fall back otherwise.
FONT_TITLE = "Comfortaa"
FONT_UI = "Cabin"

# Device pixels per picture pixel. Every drawing function takes its sizes and
# positions in the game's 640 by 480 units and returns arrays of the device
# size, so the same code draws the 1x, 2x and 3x sets.
SCALE = 1


def set_scale(factor):
    global SCALE
    SCALE = int(factor)


def dev(n):
    """A length in picture pixels as a whole number of device pixels."""
    return int(round(n * SCALE))


def upsample(a):
    """Each picture pixel repeated over its device pixels."""
    if SCALE == 1:
        return a
    return np.repeat(np.repeat(a, SCALE, axis=0), SCALE, axis=1)


def centres(h, w):
    """(y, x) of every device pixel's centre in picture units, (h*S, w*S)."""
    y = (np.arange(h * SCALE) + 0.5) / SCALE
    x = (np.arange(w * SCALE) + 0.5) / SCALE
    return np.meshgrid(y, x, indexing="ij")


def indices(h, w):
    """Like centres, less half a picture pixel: at 1x the pixel indices."""
    y, x = centres(h, w)
    return y - 0.5, x - 0.5


def pixel_of(h, w):
    """(y, x) integer picture pixel each device pixel belongs to."""
    y = np.arange(h * SCALE) // SCALE
    x = np.arange(w * SCALE) // SCALE
    return np.meshgrid(y, x, indexing="ij")


# ---------------------------------------------------------------- PNG output

def _png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _filter_rows(raw, bpp):
    """Adaptive PNG row filtering (None/Sub/Up/Average/Paeth, least sum wins)."""
    h, stride = raw.shape
    a = np.zeros_like(raw, dtype=np.int16)
    a[:, bpp:] = raw[:, :-bpp]
    b = np.zeros_like(raw, dtype=np.int16)
    b[1:] = raw[:-1]
    c = np.zeros_like(raw, dtype=np.int16)
    c[1:, bpp:] = raw[:-1, :-bpp]
    x = raw.astype(np.int16)
    p = a + b - c
    pa, pb, pc = np.abs(p - a), np.abs(p - b), np.abs(p - c)
    paeth = np.where((pa <= pb) & (pa <= pc), a, np.where(pb <= pc, b, c))
    cands = [x, x - a, x - b, x - ((a + b) // 2), x - paeth]
    cands = [(cnd & 0xFF).astype(np.uint8) for cnd in cands]
    # signed magnitude heuristic from the PNG spec
    costs = np.stack([np.abs(cnd.astype(np.int8).astype(np.int32)).sum(axis=1) for cnd in cands])
    best = np.argmin(costs, axis=0)
    out = bytearray()
    for y in range(h):
        out.append(int(best[y]))
        out += cands[best[y]][y].tobytes()
    return bytes(out)


def write_png(path, rgba8):
    """Write uint8 (H, W, 3|4) as PNG with no time or text chunks."""
    h, w, ch = rgba8.shape
    colour_type = 6 if ch == 4 else 2
    raw = np.ascontiguousarray(rgba8).reshape(h, w * ch)
    data = _filter_rows(raw, ch)
    png = b"\x89PNG\r\n\x1a\n"
    png += _png_chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, colour_type, 0, 0, 0))
    png += _png_chunk(b"IDAT", zlib.compress(data, 9))
    png += _png_chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def to_rgba8(img, keyed=True):
    """Premultiplied float -> straight uint8 RGBA.

    keyed: the picture is drawn 'with transparency'. Fully transparent pixels
    become (0,0,0,0), and no visible pixel is exact black, so the picture also
    works where black is treated as the transparent colour.
    """
    a = np.clip(img[..., 3], 0.0, 1.0)
    safe = np.where(a > 1e-6, a, 1.0)
    rgb = np.clip(img[..., :3] / safe[..., None], 0.0, 1.0)
    out = np.zeros(img.shape[:2] + (4,), np.uint8)
    out[..., :3] = np.round(rgb * 255.0).astype(np.uint8)
    out[..., 3] = np.round(a * 255.0).astype(np.uint8)
    zero = out[..., 3] == 0
    out[zero] = 0
    if keyed:
        black = (~zero) & (out[..., 0] == 0) & (out[..., 1] == 0) & (out[..., 2] == 0)
        out[black, :3] = 1
    return out


def save_rgba(path, img, keyed=True):
    write_png(path, to_rgba8(img, keyed))


def save_rgb(path, img, dither_seed=None):
    """Opaque picture; optional +-0.5 LSB dither hides banding in gradients."""
    rgb = np.clip(img[..., :3], 0.0, 1.0) * 255.0
    if dither_seed is not None:
        rng = np.random.default_rng(dither_seed)
        rgb = rgb + rng.uniform(-0.5, 0.5, rgb.shape[:2])[..., None]
    write_png(path, np.clip(np.round(rgb), 0, 255).astype(np.uint8))


# ------------------------------------------------------- cairo <-> numpy

class Canvas:
    """A cairo ARGB32 surface with a context set up for smooth text."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        self.ctx = cairo.Context(self.surface)
        fo = cairo.FontOptions()
        fo.set_antialias(cairo.ANTIALIAS_GRAY)
        fo.set_hint_style(cairo.HINT_STYLE_NONE)
        fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
        self.ctx.set_font_options(fo)

    def array(self):
        self.surface.flush()
        buf = np.ndarray((self.h, self.w, 4), np.uint8, self.surface.get_data(),
                         strides=(self.surface.get_stride(), 4, 1))
        # cairo stores BGRA (little endian ARGB32), premultiplied
        arr = buf[..., [2, 1, 0, 3]].astype(np.float64) / 255.0
        return arr


def draw(w, h, fn):
    """Run fn(ctx) on a fresh transparent canvas of w x h picture pixels (in
    picture units; the canvas itself has the device size) and return it."""
    cv = Canvas(w * SCALE, h * SCALE)
    if SCALE != 1:
        cv.ctx.scale(SCALE, SCALE)
    fn(cv.ctx)
    return cv.array()


def draw_region(x, y, w, h, fn):
    """Like draw, for the picture rectangle at whole picture pixels (x, y) of
    w x h: fn still draws in the whole picture's coordinates."""
    cv = Canvas(w * SCALE, h * SCALE)
    if SCALE != 1:
        cv.ctx.scale(SCALE, SCALE)
    cv.ctx.translate(-x, -y)
    fn(cv.ctx)
    return cv.array()


def blank(w, h, channels=4):
    shape = (h * SCALE, w * SCALE) + ((channels,) if channels else ())
    return np.zeros(shape)


def solid(w, h, rgb, alpha=1.0):
    out = np.empty((h * SCALE, w * SCALE, 4))
    out[..., :3] = np.asarray(rgb, float) * alpha
    out[..., 3] = alpha
    return out


def over(dst, src):
    """Porter-Duff 'over' for premultiplied arrays."""
    return src + dst * (1.0 - src[..., 3:4])


def mask_of(img):
    return img[..., 3]


def colourise(mask, rgb, alpha=1.0):
    """A flat colour shaped by a mask (0..1)."""
    m = np.clip(mask * alpha, 0, 1)
    out = np.empty(mask.shape + (4,))
    out[..., :3] = np.asarray(rgb, float)[None, None, :] * m[..., None]
    out[..., 3] = m
    return out


def shift(arr, dx, dy):
    """Translation by whole picture pixels with transparent fill."""
    dx, dy = dx * SCALE, dy * SCALE
    out = np.zeros_like(arr)
    h, w = arr.shape[:2]
    xs0, xd0 = max(0, -dx), max(0, dx)
    ys0, yd0 = max(0, -dy), max(0, dy)
    cw, chh = w - abs(dx), h - abs(dy)
    if cw > 0 and chh > 0:
        out[yd0:yd0 + chh, xd0:xd0 + cw] = arr[ys0:ys0 + chh, xs0:xs0 + cw]
    return out


def _blur_axis(a, sigma, axis):
    if sigma <= 0:
        return a
    pad = int(math.ceil(sigma * 4)) + 1
    n = a.shape[axis]
    widths = [(0, 0)] * a.ndim
    widths[axis] = (pad, pad)
    p = np.pad(a, widths, mode="constant")
    m = p.shape[axis]
    f = np.fft.rfftfreq(m)
    g = np.exp(-2.0 * (math.pi * sigma * f) ** 2)
    shape = [1] * a.ndim
    shape[axis] = g.size
    spec = np.fft.rfft(p, axis=axis) * g.reshape(shape)
    out = np.fft.irfft(spec, n=m, axis=axis)
    return np.take(out, range(pad, pad + n), axis=axis)


def blur_px(a, sigma, sigma_y=None):
    """Gaussian blur (zero outside) with sigmas in device pixels; works on
    masks and premultiplied images."""
    sy = sigma if sigma_y is None else sigma_y
    return np.clip(_blur_axis(_blur_axis(a, sigma, 1), sy, 0), 0.0, None)


def blur(a, sigma, sigma_y=None):
    """blur_px with sigmas in picture pixels."""
    sy = sigma if sigma_y is None else sigma_y
    return blur_px(a, sigma * SCALE, sy * SCALE)


def smooth_noise(h, w, scale, seed):
    """Soft value noise in -1..1 with features about `scale` pixels across.

    The random field is drawn per picture pixel, so every set shows the same
    pattern; it is smoothed at the device size."""
    rng = np.random.default_rng(seed)
    n = upsample(rng.standard_normal((h, w)))
    s = scale / 2.5 * SCALE
    n = _blur_axis(_blur_axis(n, s, 1), s, 0)
    n /= (np.abs(n).max() + 1e-9)
    return n


def fractal_noise(h, w, scale, seed, octaves=4, gain=0.5):
    total = np.zeros((h * SCALE, w * SCALE))
    amp, norm = 1.0, 0.0
    for o in range(octaves):
        total += amp * smooth_noise(h, w, max(1.0, scale / (2 ** o)), seed * 31 + o)
        norm += amp
        amp *= gain
    return total / norm


def lerp(a, b, t):
    return np.asarray(a, float) + (np.asarray(b, float) - np.asarray(a, float)) * t


def hexrgb(s):
    """"#rrggbb" -> float array in 0..1."""
    s = s.lstrip("#")
    return np.array([int(s[i:i + 2], 16) / 255.0 for i in (0, 2, 4)])


# ------------------------------------------------------------- shapes

def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def hex_points(cx, cy, sx=80.0 / 3.0, sy=24.0):
    """Flat-topped hexagon: vertices (cx+-sx, cy), (cx+-sx/2, cy+-sy)."""
    return [(cx + sx, cy), (cx + sx / 2, cy + sy), (cx - sx / 2, cy + sy),
            (cx - sx, cy), (cx - sx / 2, cy - sy), (cx + sx / 2, cy - sy)]


def poly(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def set_font(ctx, family, size, bold=True):
    ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)


def text_box(family, size, text, bold=True):
    """(x_bearing, y_bearing, width, height, x_advance) of a string."""
    cv = Canvas(4, 4)
    set_font(cv.ctx, family, size, bold)
    xb, yb, w, h, xa, _ = cv.ctx.text_extents(text)
    return xb, yb, w, h, xa


def fit_size(family, text, max_w, size, bold=True, min_size=6.0):
    while size > min_size and text_box(family, size, text, bold)[2] > max_w:
        size -= 0.25
    return size


def text_mask(w, h, family, size, text, cx=None, x=None, baseline=None, cy=None, bold=True):
    """Anti-aliased text coverage mask placed by centre or left edge.

    cy centres the ink box vertically; baseline puts the baseline there."""
    xb, yb, tw, th, _ = text_box(family, size, text, bold)

    def fn(ctx):
        set_font(ctx, family, size, bold)
        px = (cx - tw / 2 - xb) if cx is not None else x - xb
        py = baseline if baseline is not None else cy - th / 2 - yb
        ctx.move_to(px, py)
        ctx.text_path(text)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    return draw(w, h, fn)[..., 3]


def grow(mask, radius):
    """Approximate dilation: blur then threshold-ish ramp (soft outline)."""
    b = blur(mask, radius / 2.0)
    return np.clip(b * 3.0, 0, 1)


def vertical_gradient(h, w, stops):
    """stops: list of (t, rgb) with t in 0..1 from top to bottom."""
    ts = np.array([s[0] for s in stops])
    cols = np.array([s[1] for s in stops], float)
    n = h * SCALE
    y = (np.arange(n) + 0.5) / n
    out = np.empty((n, 3))
    for c in range(3):
        out[:, c] = np.interp(y, ts, cols[:, c])
    return np.broadcast_to(out[:, None, :], (n, w * SCALE, 3)).copy()


def radial(h, w, cx, cy, rx, ry=None):
    """Distance field normalised so 1.0 lies on the ellipse (rx, ry)."""
    ry = rx if ry is None else ry
    y, x = centres(h, w)
    return np.sqrt(((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2)


def opaque(rgb):
    out = np.empty(rgb.shape[:2] + (4,))
    out[..., :3] = rgb
    out[..., 3] = 1.0
    return out


def paste(dst, src, x, y):
    """src laid over dst with its top-left corner at picture position (x, y)."""
    dx, dy = int(round(x * SCALE)), int(round(y * SCALE))
    h, w = src.shape[:2]
    dst[dy:dy + h, dx:dx + w] = over(dst[dy:dy + h, dx:dx + w], src)
    return dst


def screen_blend(base_rgb, light_rgb):
    return 1.0 - (1.0 - base_rgb) * (1.0 - light_rgb)
