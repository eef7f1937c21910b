"""Board geometry, the grid, the four board overlays and the four backgrounds."""
import math

import cairo
import numpy as np

import artlib
import pieces
from artlib import (blank, blur, centres, colourise, draw, draw_region, fractal_noise,
                    hex_points, hexrgb, indices, lerp, over, paste, poly, radial, rounded_rect,
                    shift, smooth_noise, upsample, vertical_gradient)

W, H = 640, 480
HEX_SX, HEX_SY = 80.0 / 3.0, 24.0
CENTRE = (4, 4)


def cell_origin(r, c):
    return 144 + 40 * r, 21 + 24 * abs(r - 4) + 48 * c


def cells():
    """(row, column, centre x, centre y) of the 61 cells."""
    for r in range(9):
        n = 5 + r if r <= 4 else 13 - r
        for c in range(n):
            x, y = cell_origin(r, c)
            yield r, c, x + 16.0, y + 16.0


def hull():
    """Convex hull of all cell hexagons (monotone chain)."""
    pts = sorted({(round(px, 4), round(py, 4)) for _, _, cx, cy in cells()
                  for px, py in hex_points(cx, cy)})

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def shape_mask(pts, grow=0.0):
    """Polygon grown by `grow` px with round corners, as a coverage mask."""
    def fn(ctx):
        poly(ctx, pts)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill_preserve()
        if grow > 0:
            ctx.set_line_width(2 * grow)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.stroke()
    return draw(W, H, fn)[..., 3]


def rect_mask(x, y, w, h, r):
    def fn(ctx):
        rounded_rect(ctx, x, y, w, h, r)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    return draw(W, H, fn)[..., 3]


def hex_field():
    """Per pixel: normalised hex distance to the nearest cell centre (1 on the
    cell outline) and the outward direction from that centre."""
    y, x = centres(H, W)
    best = np.full(x.shape, 9.0)
    ox = np.zeros(x.shape)
    oy = np.zeros(x.shape)
    for _, _, cx, cy in cells():
        dx, dy = x - cx, y - cy
        hd = np.maximum(np.abs(dy) / HEX_SY, np.abs(dx) / HEX_SX + np.abs(dy) / (2 * HEX_SY))
        closer = hd < best
        best = np.where(closer, hd, best)
        ox = np.where(closer, dx, ox)
        oy = np.where(closer, dy, oy)
    n = np.sqrt(ox * ox + oy * oy) + 1e-6
    return best, ox / n, oy / n


def bevel(mask, sigma, strength, light=(-0.6, -0.8)):
    """Emboss shading (-1..1 scaled) of a raised shape lit from `light`."""
    b = blur(mask, sigma)
    gy, gx = np.gradient(b)
    # per picture pixel, whatever the device size
    return -(gx * light[0] + gy * light[1]) * strength * artlib.SCALE


# ------------------------------------------------------------------ grid

def grid_image():
    """Engraved hexagon lines: a dark groove with a faint light lower lip,
    so the same grid reads on every board material."""
    def lines(ctx, width):
        ctx.set_line_width(width)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        for _, _, cx, cy in cells():
            poly(ctx, hex_points(cx, cy))
        ctx.set_source_rgb(1, 1, 1)
        ctx.stroke()
    dark = draw(W, H, lambda c: lines(c, 1.6))[..., 3]
    soft = blur(draw(W, H, lambda c: lines(c, 2.6))[..., 3], 0.6)
    lip = shift(draw(W, H, lambda c: lines(c, 1.2))[..., 3][..., None], 0, 1)[..., 0]
    img = colourise(lip, (0.95, 0.97, 0.93), 0.22)
    img = over(img, colourise(soft, (0.02, 0.04, 0.04), 0.30))
    img = over(img, colourise(dark, (0.04, 0.06, 0.06), 0.72))
    return img


# -------------------------------------------------------------- materials

def metal(kind):
    """(dark, mid, light) tones of the set's trim metal."""
    return {
        "gold": (hexrgb("6e4f1c"), hexrgb("c89b45"), hexrgb("f7e4a3")),
        "brass": (hexrgb("5a3418"), hexrgb("b07a3e"), hexrgb("efc78d")),
        "silver": (hexrgb("4a5566"), hexrgb("9fadbf"), hexrgb("eef3f8")),
        "rose": (hexrgb("6a3a3e"), hexrgb("c48a86"), hexrgb("f6d9cf")),
    }[kind]


def metal_fill(mask, kind, seed):
    """Brushed metal with a bevel, shaped by mask."""
    dark, mid, light = metal(kind)
    n = H * artlib.SCALE
    y = np.linspace(0, 1, n)[:, None] * np.ones((1, W * artlib.SCALE))
    n = smooth_noise(H, W, 3.0, seed) * 0.05
    t = np.clip(0.55 + 0.25 * np.cos(y * 9.0) + n, 0, 1)
    col = lerp(dark, mid, np.clip(t * 1.4, 0, 1)[..., None])
    sh = bevel(mask, 2.2, 14.0)
    col = np.where((sh > 0)[..., None], lerp(col, light, np.clip(sh, 0, 1)[..., None]),
                   lerp(col, dark * 0.6, np.clip(-sh, 0, 1)[..., None]))
    return np.concatenate([col * mask[..., None], mask[..., None]], axis=-1)


def material(kind, seed):
    """Full-screen RGB texture of the board's playing surface."""
    y, x = indices(H, W)
    if kind == "felt":
        base = hexrgb("2c7560")
        n = fractal_noise(H, W, 60, seed, 3) * 0.05 + smooth_noise(H, W, 1.2, seed + 1) * 0.035
        col = np.asarray(base)[None, None, :] * (1 + n)[..., None]
    elif kind == "wood":
        # long grain running across the board, gently wavy
        warp = fractal_noise(H, W, 160, seed, 2)
        streak = _aniso_noise(seed + 3, 90.0, 1.4)
        fine = _aniso_noise(seed + 4, 25.0, 0.6)
        rings = 0.5 + 0.5 * np.sin((y + warp * 30.0 + x * 0.05) * 0.33)
        t = np.clip(0.45 + 0.22 * rings ** 2 + 0.35 * streak + 0.12 * fine, 0, 1)
        col = lerp(hexrgb("5e3a22"), hexrgb("94623a"), t[..., None])
    elif kind == "slate":
        n = fractal_noise(H, W, 50, seed, 4)
        speck = smooth_noise(H, W, 0.8, seed + 5)
        t = np.clip(0.5 + 0.6 * n + 0.08 * speck, 0, 1)
        col = lerp(hexrgb("22364e"), hexrgb("3c5a7a"), t[..., None])
    else:  # marble
        n = fractal_noise(H, W, 80, seed, 5)
        veins = np.abs(np.sin((x * 0.018 + y * 0.011) * 3.0 + n * 7.0)) ** 0.25
        fine = smooth_noise(H, W, 1.0, seed + 7) * 0.03
        t = np.clip(veins * 0.8 + 0.2 * (0.5 + n) + fine, 0, 1)
        col = lerp(hexrgb("5a4068"), hexrgb("856a93"), t[..., None])
    return np.clip(col, 0, 1)


def _aniso_noise(seed, sx, sy):
    rng = np.random.default_rng(seed)
    n = upsample(rng.standard_normal((H, W)))
    n = blur(n + 4.0, sx, sy) - blur(np.full(n.shape, 4.0), sx, sy)
    return n / (np.abs(n).max() + 1e-9)


SETS = [
    # background mood, board surface, trim metal, plate tint
    dict(surface="felt", metal="gold", plate=hexrgb("0d2622")),
    dict(surface="wood", metal="brass", plate=hexrgb("2a170c")),
    dict(surface="slate", metal="silver", plate=hexrgb("0f1a2a")),
    dict(surface="marble", metal="rose", plate=hexrgb("241830")),
]

BAR_X0, BAR_X1, BAR_Y0, BAR_Y1 = 146, 493, 464, 474   # trough, end-exclusive


def glass_plate(mask, tint, seed):
    """Dark translucent-looking plate: tinted glass with a soft top sheen."""
    g = vertical_gradient(H, W, [(0.0, lerp(tint, (1, 1, 1), 0.10)), (1.0, tint)])
    sheen = bevel(mask, 2.0, 6.0) * 0.5
    col = np.clip(g + np.clip(sheen, -0.2, 0.2)[..., None] * 0.6, 0, 1)
    return np.concatenate([col * mask[..., None], mask[..., None]], axis=-1)


def score_area(s, idx):
    """Count plates with stone emblems, and the framed score bar trough."""
    tint = s["plate"]
    k = artlib.SCALE
    img = blank(W, H)
    plates = [(30, 441, 88, 37), (547, 441, 88, 37)]
    frame = (138, 456, 363, 23)
    outer = blank(W, H, 0)
    for (x, y, w, h) in plates + [frame]:
        outer = np.maximum(outer, rect_mask(x - 0.5, y - 0.5, w + 1, h + 1, 10))
    shadow = shift(blur(outer, 3.0)[..., None], 0, 2)[..., 0] * 0.6
    img = over(img, colourise(shadow, (0.0, 0.0, 0.0), 1.0))
    img = over(img, metal_fill(outer, s["metal"], 50 + idx))
    inner = blank(W, H, 0)
    for (x, y, w, h) in plates + [frame]:
        inner = np.maximum(inner, rect_mask(x + 2, y + 2, w - 4, h - 4, 8))
    img = over(img, glass_plate(inner, tint, 60 + idx))
    # inner shadow under the top edge: the plates sit recessed in the trim
    ish = np.clip(inner - shift(blur(inner, 1.5)[..., None], 0, 2)[..., 0], 0, 1) * inner
    img = over(img, colourise(ish, (0, 0, 0), 0.5))

    # the trough: light, fully opaque, exactly over the bar span
    ty = indices(H, W)[0]
    tcol = lerp(hexrgb("fbfaf4"), hexrgb("d9dcd6"), np.clip((ty - BAR_Y0) / 10.0, 0, 1)[..., None])
    tcol[BAR_Y0 * k:(BAR_Y0 + 1) * k] = hexrgb("c9ccc6")  # a shade line along the top edge of the groove
    trough = blank(W, H, 0)
    trough[BAR_Y0 * k:BAR_Y1 * k, BAR_X0 * k:BAR_X1 * k] = 1.0
    img = img * (1 - trough[..., None]) + np.concatenate([tcol, np.ones(trough.shape + (1,))], -1) * trough[..., None]
    # midpoint ticks above and below the trough
    mid = (BAR_X0 + BAR_X1) / 2.0
    _, mmid, mlight = metal(s["metal"])

    def ticks(ctx):
        for y0, d in ((460.0, 1), (477.5, -1)):
            ctx.move_to(mid - 3, y0)
            ctx.line_to(mid + 3, y0)
            ctx.line_to(mid, y0 + 3.2 * d)
            ctx.close_path()
        ctx.set_source_rgb(*mlight)
        ctx.fill()
    img = over(img, draw(W, H, ticks))

    # stone emblems beside the counts
    for col, ex in (("black", 41), ("white", 558)):
        # a pale well behind each emblem so the black stone stands out too
        yy, xx = centres(H, W)
        d = np.sqrt((xx - ex - 11) ** 2 + (yy - 460) ** 2)
        well = np.clip((12.5 - d) * k, 0, 1)
        img = over(img, metal_fill(well, s["metal"], 70 + idx))
        inner_w = np.clip((11.2 - d) * k, 0, 1)
        img = over(img, colourise(inner_w, lerp(tint, (1, 1, 1), 0.35), 1.0))
        img = paste(img, pieces.stone(22, col), ex, 449)
    return img


def centre_inlay(s):
    """A thin metal hexagon ring inside the centre cell, where the turn orb sits."""
    cx, cy = 304 + 16.0, 213 + 16.0
    _, mid, light = metal(s["metal"])

    def ring(ctx):
        ctx.set_line_width(1.3)
        poly(ctx, hex_points(cx, cy, HEX_SX * 0.80, HEX_SY * 0.80))
        ctx.set_source_rgb(*light)
        ctx.stroke()
    m = draw(W, H, ring)
    glow = blur(m[..., 3], 2.0)
    out = colourise(glow, light, 0.35)
    out = over(out, m * np.array([1, 1, 1, 0.85]))
    return out


def overlay(idx):
    s = SETS[idx]
    hp = hull()
    rim = 12.0
    outer = shape_mask(hp, rim)
    field = shape_mask(hp, 1.5)
    img = blank(W, H)
    # cast shadow of the whole board
    sh = shift(blur(outer, 7.0)[..., None], 0, 6)[..., 0]
    img = over(img, colourise(sh, (0.0, 0.0, 0.0), 0.65))
    img = over(img, metal_fill(outer, s["metal"], 10 + idx))
    # the playing surface
    col = material(s["surface"], 20 + idx)
    hd, nx, ny = hex_field()
    inside_cell = hd <= 1.0
    # notches between the outer cells and the rim are a step lower and darker
    col = np.where(inside_cell[..., None], col, col * 0.72)
    # each cell is a shallow dish: lighter in the middle, lit far wall
    dish = 1.0 + 0.07 * np.clip(1 - hd * hd, 0, 1)
    w = np.clip((hd - 0.72) / 0.28, 0, 1) ** 2 * inside_cell
    wall = w * -(nx * -0.6 + ny * -0.8) * 0.22
    col = col * dish[..., None] + wall[..., None] * np.where(wall > 0, 1.0, 0.6)[..., None]
    # soft spotlight across the board, darker towards the rim
    vign = radial(H, W, 300, 200, 260, 260)
    col = col * (1.08 - 0.18 * np.clip(vign, 0, 1.2))[..., None]
    # recessed inside the rim: inner shadow from the upper left
    ish = np.clip(field - shift(blur(field, 4.0)[..., None], 3, 4)[..., 0], 0, 1)
    col = col * (1 - 0.55 * ish)[..., None]
    col = np.clip(col, 0, 1)
    img = over(img, np.concatenate([col * field[..., None], field[..., None]], -1))
    img = over(img, centre_inlay(s))
    img = over(img, score_area(s, idx))
    return img


# ------------------------------------------------------------ backgrounds

def _bokeh(img_rgb, seed, count, colours, rmin, rmax, alpha, region=None):
    rng = np.random.default_rng(seed)
    layer = blank(W, H)
    for _ in range(count):
        cx, cy = rng.uniform(-20, W + 20), rng.uniform(-20, H + 20)
        if region is not None and not region(cx, cy):
            continue
        r = rng.uniform(rmin, rmax)
        a = alpha * rng.uniform(0.35, 1.0)
        col = colours[rng.integers(len(colours))]

        def fn(ctx, cx=cx, cy=cy, r=r, a=a, col=col):
            g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
            g.add_color_stop_rgba(0.0, *col, a * 0.55)
            g.add_color_stop_rgba(0.82, *col, a * 0.75)
            g.add_color_stop_rgba(1.0, *col, 0.0)
            ctx.arc(cx, cy, r, 0, 2 * math.pi)
            ctx.set_source(g)
            ctx.fill()
        # only the circle's own box is drawn and laid over the layer
        x0, y0 = max(0, int(math.floor(cx - r)) - 1), max(0, int(math.floor(cy - r)) - 1)
        x1, y1 = min(W, int(math.ceil(cx + r)) + 1), min(H, int(math.ceil(cy + r)) + 1)
        if x1 <= x0 or y1 <= y0:
            continue
        k = artlib.SCALE
        box = layer[y0 * k:y1 * k, x0 * k:x1 * k]
        layer[y0 * k:y1 * k, x0 * k:x1 * k] = over(box, draw_region(x0, y0, x1 - x0, y1 - y0, fn))
    layer = blur(layer, 1.2)
    return img_rgb * (1 - layer[..., 3:4]) + layer[..., :3]


def _hex_lattice(size, width, seed, ox=0.0, oy=0.0):
    """Large faint hexagon lattice as a mask (the game's motif)."""
    sx, sy = size, size * 0.9
    def fn(ctx):
        ctx.set_line_width(width)
        cols = int(W / (sx * 1.5)) + 3
        rows = int(H / (sy * 2)) + 3
        for i in range(-1, cols):
            for j in range(-1, rows):
                cx = ox + i * sx * 1.5
                cy = oy + j * sy * 2 + (sy if i % 2 else 0)
                poly(ctx, hex_points(cx, cy, sx, sy))
        ctx.set_source_rgb(1, 1, 1)
        ctx.stroke()
    return draw(W, H, fn)[..., 3]


def background(idx):
    y, x = indices(H, W)
    if idx == 0:
        # emerald hall: deep teal with a soft overhead light and a hex lattice
        col = vertical_gradient(H, W, [(0, hexrgb("0f3a3a")), (0.55, hexrgb("0a2628")),
                                       (1, hexrgb("061517"))])
        glow = np.exp(-(radial(H, W, 320, 150, 360, 260) ** 2))
        col = col + glow[..., None] * np.array(hexrgb("1f6f5a")) * 0.55
        lat = _hex_lattice(46, 1.2, 1, 20, 10)
        fade = np.clip(1.2 - radial(H, W, 320, 220, 420, 340), 0, 1)
        col = col + (lat * fade)[..., None] * np.array([0.25, 0.55, 0.45]) * 0.16
        n = fractal_noise(H, W, 120, 3, 3)
        col = col * (1 + 0.08 * n)[..., None]
        col = _bokeh(col, 4, 36, [(0.45, 0.95, 0.7), (0.95, 0.85, 0.5), (0.4, 0.8, 0.9)],
                     4, 22, 0.22)
    elif idx == 1:
        # amber evening: warm dusk with a low sun and drifting motes
        col = vertical_gradient(H, W, [(0, hexrgb("2a0f14")), (0.45, hexrgb("5a2318")),
                                       (0.8, hexrgb("a4521e")), (1, hexrgb("d8853a"))])
        sun = np.exp(-(radial(H, W, 110, 470, 260, 200) ** 2) * 1.3)
        col = col + sun[..., None] * np.array([1.0, 0.62, 0.25]) * 0.55
        ang = np.arctan2(y - 480, x - 110)
        rays = (0.5 + 0.5 * np.sin(ang * 22.0 + fractal_noise(H, W, 200, 11, 2) * 2)) ** 4
        col = col + (rays * np.clip(1 - radial(H, W, 110, 480, 700, 600), 0, 1))[..., None] \
            * np.array([1.0, 0.7, 0.35]) * 0.10
        clouds = np.clip(fractal_noise(H, W, 160, 12, 5) * 1.6, 0, 1)
        col = lerp(col, col * np.array([1.25, 1.0, 0.85]) + 0.04, (clouds * 0.35)[..., None])
        col = _bokeh(col, 13, 46, [(1.0, 0.78, 0.4), (1.0, 0.55, 0.3), (1.0, 0.9, 0.6)],
                     2, 12, 0.28)
    elif idx == 2:
        # midnight tide: deep blue night, aurora ribbons and stars
        col = vertical_gradient(H, W, [(0, hexrgb("050a1e")), (0.5, hexrgb("0b1838")),
                                       (1, hexrgb("10284a"))])
        for k, (c, amp, yy, fr) in enumerate([((0.15, 0.85, 0.7), 0.32, 120, 0.010),
                                              ((0.45, 0.35, 0.95), 0.24, 190, 0.013),
                                              ((0.2, 0.6, 0.95), 0.18, 90, 0.008)]):
            centre = yy + 40 * np.sin(x * fr + k * 1.7) + 18 * fractal_noise(H, W, 150, 30 + k, 2)
            band = np.exp(-((y - centre) / 26.0) ** 2)
            curtain = 0.6 + 0.4 * np.sin(x * 0.09 + fractal_noise(H, W, 40, 40 + k, 2) * 3)
            col = col + (band * curtain * amp)[..., None] * np.array(c)
        rng = np.random.default_rng(21)
        stars = np.zeros((H, W))
        n = 420
        sx, sy = rng.integers(0, W, n), rng.integers(0, H, n)
        stars[sy, sx] = rng.uniform(0.2, 1.0, n) ** 2
        stars = upsample(stars)
        star_img = blur(stars, 0.6) * 4.0
        col = col + np.clip(star_img, 0, 1)[..., None] * np.array([0.85, 0.9, 1.0]) * \
            np.clip(1.1 - y / H, 0.2, 1)[..., None]
        sea = np.clip((y - 380) / 100, 0, 1)
        col = col * (1 - 0.35 * sea)[..., None]
    else:
        # lavender dusk: violet sky to rose, soft clouds and petals of light
        col = vertical_gradient(H, W, [(0, hexrgb("1e1436")), (0.5, hexrgb("4a2c5e")),
                                       (0.85, hexrgb("8a4a6e")), (1, hexrgb("b66a7a"))])
        clouds = fractal_noise(H, W, 140, 51, 5)
        cl = np.clip(clouds * 1.8 + 0.1, 0, 1) * np.clip(y / H + 0.2, 0, 1)
        col = lerp(col, np.array([0.95, 0.72, 0.82]), (cl * 0.22)[..., None])
        moon = radial(H, W, 540, 80, 34)
        col = col + (np.exp(-(moon ** 2) * 0.6) * 0.35)[..., None] * np.array([1.0, 0.85, 0.95])
        col = col + np.clip(1.2 - moon, 0, 1)[..., None] * 0.0
        col = _bokeh(col, 57, 40, [(1.0, 0.75, 0.9), (0.8, 0.7, 1.0), (1.0, 0.9, 0.95)],
                     3, 16, 0.22)
    # gentle vignette on every mood
    v = radial(H, W, 320, 240, 460, 380)
    col = col * (1 - 0.35 * np.clip(v - 0.55, 0, 1) ** 1.2)[..., None]
    return np.clip(col, 0, 1)
