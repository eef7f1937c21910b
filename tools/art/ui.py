"""Screens and plates: digits, bar highlight, title, bars, marks' sockets,
result and menu plates, side choice, full-screen plates and icons."""
import math

import cairo
import numpy as np

import artlib
import board
import pieces
from artlib import (FONT_TITLE, FONT_UI, blank, blur, centres, colourise, draw, fit_size,
                    fractal_noise, hex_points, hexrgb, indices, lerp, opaque, over, paste,
                    pixel_of, poly, radial, rounded_rect, set_font, shift, text_box,
                    vertical_gradient)

GOLD = (hexrgb("5e4316"), hexrgb("c99c46"), hexrgb("fbe9ad"))
PEARL = hexrgb("f4f0e2")
INK = hexrgb("06100f")
GLASS_TOP = hexrgb("1c4a44")
GLASS_BOTTOM = hexrgb("061a19")


def text_layers(w, h, text, size, family=FONT_TITLE, cx=None, x=None, cy=None,
                fill=(PEARL, PEARL), outline=INK, outline_w=0.0, shadow=0.0,
                shadow_dy=2.0, glow=None, glow_sigma=4.0, glow_alpha=0.6, bold=True):
    """Text with a vertical two-tone fill, optional outline, shadow and glow."""
    xb, yb, tw, th, _ = text_box(family, size, text, bold)
    px = (cx - tw / 2 - xb) if cx is not None else x - xb
    py = cy - th / 2 - yb

    def path(ctx):
        set_font(ctx, family, size, bold)
        ctx.move_to(px, py)
        ctx.text_path(text)

    def fill_fn(ctx):
        path(ctx)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()

    def stroke_fn(ctx):
        path(ctx)
        ctx.set_source_rgb(1, 1, 1)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_width(2 * outline_w)
        ctx.stroke_preserve()
        ctx.fill()
    fm = draw(w, h, fill_fn)[..., 3]
    om = draw(w, h, stroke_fn)[..., 3] if outline_w > 0 else fm
    img = blank(w, h)
    if glow is not None:
        img = over(img, colourise(blur(om, glow_sigma), glow, glow_alpha * 2.0))
    if shadow > 0:
        img = over(img, colourise(shift(blur(om, 1.2)[..., None], 0, int(shadow_dy))[..., 0],
                                  (0, 0, 0), shadow))
    if outline_w > 0:
        img = over(img, colourise(om, outline, 1.0))
    top, bottom = fill
    yy = indices(h, w)[0]
    t = np.clip((yy - (cy - th / 2)) / max(th, 1), 0, 1)
    col = lerp(top, bottom, t[..., None])
    img = over(img, np.concatenate([col * fm[..., None], fm[..., None]], -1))
    return img


def gold_text_fill():
    return (hexrgb("fff4c8"), hexrgb("d8a445"))


# ------------------------------------------------------------- digits

def numbers():
    """Ten 19x26 cells; light digits with a dark rim so they read anywhere."""
    w, h = 190, 26
    img = blank(w, h)
    size = 25.0
    for d in range(10):
        cell = text_layers(19, 26, str(d), size, FONT_UI, cx=9.5, cy=13.0,
                           fill=(hexrgb("ffffff"), hexrgb("e2dcc6")), outline=hexrgb("081210"),
                           outline_w=1.7, shadow=0.55, shadow_dy=1)
        img[:, artlib.dev(19 * d):artlib.dev(19 * d + 19)] = cell
    return img


def bar_highlight():
    """353x10 green glow for the score bar span x 146..492 (drawn at 143)."""
    w, h = 353, 10
    yy, xx = centres(h, w)
    # bright core along the span, soft ends 3 px beyond it
    ends = np.clip(np.minimum(xx - 0.0, w - xx) / 5.0, 0, 1)
    # translucent enough that the black and white shares stay readable at full strength
    vert = 0.30 + 0.38 * np.exp(-((yy - 3.5) / 2.2) ** 2)
    a = ends * vert
    base = lerp(hexrgb("1fd16a"), hexrgb("b8ffcf"), np.exp(-((yy - 3.0) / 1.6) ** 2)[..., None])
    return np.concatenate([base * a[..., None], a[..., None]], -1)


# ------------------------------------------------------------- sockets

def socket(w, h, cx, cy, r_out=17.5, r_in=15.3):
    """A gold ring with a dark emerald-tinted well where the 32x32 mark sits."""
    yy, xx = centres(h, w)
    d = np.sqrt((xx - cx) ** 2 + (yy - cy) ** 2)
    k = artlib.SCALE   # edges one device pixel soft
    ring = np.clip((r_out - d) * k + 0.5, 0, 1)
    well = np.clip((r_in - d) * k + 0.5, 0, 1)
    ang = np.arctan2(yy - cy, xx - cx)
    lit = 0.5 - 0.5 * np.sin(ang + math.pi / 4)     # 1 at the upper left
    dark, mid, light = GOLD
    ring_col = lerp(lerp(dark, mid, 0.6), light, lit[..., None] ** 1.5)
    img = colourise(blur(ring, 1.2), (0, 0, 0), 0.5)
    img = over(img, np.concatenate([ring_col * ring[..., None], ring[..., None]], -1))
    t = np.clip(d / r_in, 0, 1)
    well_col = lerp(hexrgb("0a2a24"), hexrgb("020807"), t[..., None] ** 1.5)
    # recessed: the upper rim casts a shadow, the lower inside catches light
    inner = np.clip(0.5 + 0.5 * (yy - cy) / r_in, 0, 1)
    well_col = well_col + (inner ** 4 * 0.10)[..., None] * hexrgb("5ad39a")
    img = over(img, np.concatenate([well_col * well[..., None], well[..., None]], -1))
    return img


def glass_panel(w, h, x0, y0, pw, ph, radius, trim=1.6, shadow=True):
    """Dark teal glass panel with gold trim, drop shadow and a top sheen."""
    img = blank(w, h)

    def body(ctx, inset=0.0):
        rounded_rect(ctx, x0 + inset, y0 + inset, pw - 2 * inset, ph - 2 * inset,
                     max(radius - inset, 1))
    m_outer = draw(w, h, lambda c: (body(c), c.set_source_rgb(1, 1, 1), c.fill()))[..., 3]
    m_inner = draw(w, h, lambda c: (body(c, trim), c.set_source_rgb(1, 1, 1), c.fill()))[..., 3]
    if shadow:
        img = over(img, colourise(shift(blur(m_outer, 2.0)[..., None], 0, 2)[..., 0], (0, 0, 0), 0.7))
    dark, mid, light = GOLD
    yy = indices(h, w)[0]
    t = np.clip((yy - y0) / ph, 0, 1)
    trim_col = lerp(light, dark, np.clip(t * 1.3, 0, 1)[..., None])
    trim_col = lerp(trim_col, mid, 0.35)
    img = over(img, np.concatenate([trim_col * m_outer[..., None], m_outer[..., None]], -1))
    glass = lerp(GLASS_TOP, GLASS_BOTTOM, (t ** 0.8)[..., None])
    img = over(img, np.concatenate([glass * m_inner[..., None], m_inner[..., None]], -1))
    # sheen over the upper half
    sheen = draw(w, h, lambda c: (rounded_rect(c, x0 + trim + 2, y0 + trim + 1, pw - 2 * trim - 4,
                                               ph * 0.42, max(radius - trim - 2, 1)),
                                  c.set_source_rgb(1, 1, 1), c.fill()))[..., 3]
    sg = np.clip(1 - (yy - y0) / (ph * 0.45), 0, 1) * 0.10
    img = over(img, colourise(sheen * sg * m_inner, (0.8, 1.0, 0.95), 1.0))
    # thin inner gold line
    line = draw(w, h, lambda c: (body(c, trim + 3.0), c.set_line_width(0.8),
                                 c.set_source_rgb(1, 1, 1), c.stroke()))[..., 3]
    img = over(img, colourise(line, mid, 0.35))
    return img


# ------------------------------------------------------------- title bars

def title_bar(text):
    """240x46 bar; the 32x32 mark sits at (12, 7), text to its right."""
    w, h = 240, 46
    img = glass_panel(w, h, 2, 2, 236, 41, 20.5)
    img = over(img, socket(w, h, 28.0, 23.0, 17.0, 15.0))
    size = fit_size(FONT_UI, text, 176, 17.0)
    img = over(img, text_layers(w, h, text, size, FONT_UI, cx=138.0, cy=22.5,
                                fill=(hexrgb("fffbea"), hexrgb("e6d9ae")), shadow=0.8,
                                shadow_dy=1))
    return img


# ------------------------------------------------------------- menu plates

def menu_plate(text):
    """Plate drawn at (93 + 160k, 253); the mark socket lies at (51, 55)."""
    w, h = 136, 110
    img = glass_panel(w, h, 3, 2, 128, 102, 16)
    cx, cy = 67.0, 71.0
    # fine rules either side of the socket
    _, mid, light = GOLD

    def rules(ctx):
        ctx.set_line_width(1.0)
        for x0, x1 in ((18, cx - 22), (cx + 22, 116)):
            ctx.move_to(x0, cy + 0.5)
            ctx.line_to(x1, cy + 0.5)
        ctx.set_source_rgb(*mid)
        ctx.stroke()
        for px in (16.0, 118.0):
            ctx.move_to(px, cy + 0.5 - 3)
            ctx.line_to(px + 3, cy + 0.5)
            ctx.line_to(px, cy + 0.5 + 3)
            ctx.line_to(px - 3, cy + 0.5)
            ctx.close_path()
        ctx.set_source_rgb(*light)
        ctx.fill()
    img = over(img, draw(w, h, rules))
    img = over(img, socket(w, h, cx, cy, 17.5, 15.3))
    size = fit_size(FONT_TITLE, text, 112, 19.0)
    img = over(img, text_layers(w, h, text, size, FONT_TITLE, cx=67.0, cy=29.0,
                                fill=gold_text_fill(), outline=hexrgb("1a1306"), outline_w=1.0,
                                shadow=0.7, shadow_dy=2))
    return img


# ------------------------------------------------------------ result plates

def result_plate(kind):
    """Drawn at (93, 61): 454x172, 'Black wins!', 'White wins!' or 'Draw'."""
    w, h = 454, 172
    img = glass_panel(w, h, 6, 6, 442, 156, 22, trim=2.2)
    # soft light behind the emblem
    glowc = hexrgb("7fe0b8")
    g = np.exp(-(radial(h, w, 92, 84, 70, 60) ** 2) * 1.8)
    img = over(img, colourise(g * img[..., 3], glowc, 0.25))
    if kind == "draw":
        a = pieces.stone(72, "black", 72 / 32.0)
        b = pieces.stone(72, "white", 72 / 32.0)
        img = paste(img, b, 78, 34)
        img = paste(img, a, 36, 50)
        text = "Draw"
    else:
        st = pieces.stone(88, kind, 88 / 32.0)
        img = paste(img, st, 48, 40)
        text = "Black wins!" if kind == "black" else "White wins!"
    size = fit_size(FONT_TITLE, text, 262, 54.0)
    tx = 296.0
    img = over(img, text_layers(w, h, text, size, FONT_TITLE, cx=tx, cy=82.0,
                                fill=gold_text_fill(), outline=hexrgb("1a1306"), outline_w=2.0,
                                shadow=0.8, shadow_dy=3, glow=hexrgb("ffd77a"), glow_sigma=6,
                                glow_alpha=0.25))
    sub = {"black": "Black holds the board", "white": "White holds the board",
           "draw": "An even match"}[kind]
    img = over(img, text_layers(w, h, sub, 16.0, FONT_UI, cx=tx, cy=126.0,
                                fill=(hexrgb("cfe9df"), hexrgb("a9cfc1")), shadow=0.6, shadow_dy=1,
                                bold=False))
    return img


# ------------------------------------------------------------------ title

def _mini_board(w, h, cx, cy, s):
    """The emblem above the name: seven hex cells with stones, one turning."""
    img = blank(w, h)
    sx, sy = s, s * 0.9
    dx, dy = 1.5 * sx, sy
    centres = [(0, 0), (0, -2 * dy), (0, 2 * dy), (-dx, -dy), (-dx, dy), (dx, -dy), (dx, dy)]
    outline = hex_points(cx, cy, sx * 3.0 + 6, sy * 3.0 + 5.4)
    # gold-rimmed hexagon body
    body = draw(w, h, lambda c: (poly(c, outline), c.set_source_rgb(1, 1, 1), c.fill()))[..., 3]
    img = over(img, colourise(blur(body, 8.0), hexrgb("49e0a0"), 0.45))
    img = over(img, colourise(shift(blur(body, 3)[..., None], 0, 4)[..., 0], (0, 0, 0), 0.6))
    inner_pts = hex_points(cx, cy, sx * 3.0 + 1, sy * 3.0 + 0.9)
    inner = draw(w, h, lambda c: (poly(c, inner_pts), c.set_source_rgb(1, 1, 1), c.fill()))[..., 3]
    dark, mid, light = GOLD
    yy = indices(h, w)[0]
    t = np.clip((yy - (cy - 3 * sy)) / (6 * sy), 0, 1)
    img = over(img, np.concatenate([lerp(light, dark, t[..., None]) * body[..., None],
                                    body[..., None]], -1))
    felt = lerp(hexrgb("3a9a7c"), hexrgb("1b5a48"), t[..., None])
    img = over(img, np.concatenate([felt * inner[..., None], inner[..., None]], -1))

    def lines(ctx):
        ctx.set_line_width(1.4)
        for ox, oy in centres:
            poly(ctx, hex_points(cx + ox, cy + oy, sx, sy))
        ctx.set_source_rgb(1, 1, 1)
        ctx.stroke()
    lm = draw(w, h, lines)[..., 3] * inner
    img = over(img, colourise(shift(lm[..., None], 0, 1)[..., 0], (1, 1, 1), 0.2))
    img = over(img, colourise(lm, hexrgb("0a201a"), 0.75))
    st = int(round(s * 1.25))
    layout = ["black", "white", "black", "white", "black", "black", "white"]
    for (ox, oy), colour in zip(centres, layout):
        if (ox, oy) == (dx, -dy):
            continue
        piece = pieces.stone(st, colour, st / 32.0 * 1.0)
        img = paste(img, piece, int(round(cx + ox - st / 2)), int(round(cy + oy - st / 2)))
    # the turning stone, mid flip, a little raised
    tsz = int(round(s * 1.7))
    tp = pieces.turning(0)
    tp = _resize(tp, artlib.dev(tsz))
    img = paste(img, tp, int(round(cx + dx - tsz / 2)), int(round(cy - dy - tsz / 2 - 3)))
    return img


def _resize(img, size):
    """Area-average (or bilinear up) resize of a square premultiplied picture."""
    n = img.shape[0]
    src = (np.arange(size) + 0.5) * n / size - 0.5
    i0 = np.clip(np.floor(src).astype(int), 0, n - 1)
    i1 = np.clip(i0 + 1, 0, n - 1)
    f = np.clip(src - i0, 0, 1)
    rows = img[i0] * (1 - f)[:, None, None] + img[i1] * f[:, None, None]
    out = rows[:, i0] * (1 - f)[None, :, None] + rows[:, i1] * f[None, :, None]
    return out


def title_picture():
    w, h = 640, 480
    img = blank(w, h)
    img = over(img, _mini_board(w, h, 320.0, 78.0, 19.0))
    # the name; the i's dot is a small stone
    text = "Hexfl\u0131p"
    size = 124.0
    xb, yb, tw, th, _ = text_box(FONT_TITLE, size, text)
    cy = 188.0
    img = over(img, text_layers(w, h, text, size, FONT_TITLE, cx=320.0, cy=cy,
                                fill=(hexrgb("fff8d6"), hexrgb("d49a35")),
                                outline=hexrgb("0b1d18"), outline_w=4.0, shadow=0.85,
                                shadow_dy=5, glow=hexrgb("5ff0b0"), glow_sigma=10,
                                glow_alpha=0.28))
    # the i's dot: where the dotted i's ink differs from the dotless one
    dotted = text_layers(w, h, "Hexflip", size, FONT_TITLE, cx=320.0, cy=cy)[..., 3]
    plain = text_layers(w, h, text, size, FONT_TITLE, cx=320.0, cy=cy)[..., 3]
    diff = np.clip(dotted - plain, 0, 1)
    ys, xs = np.nonzero(diff > 0.5)
    dot_x = (xs.min() + xs.max() + 1) / 2.0 / artlib.SCALE
    dot_y = (ys.min() + ys.max() + 1) / 2.0 / artlib.SCALE
    ds = 34
    dot = pieces.stone(ds, "black", ds / 32.0)
    ring = draw(w, h, lambda c: (c.arc(dot_x, dot_y, ds * 0.47, 0, 2 * math.pi),
                                 c.set_source_rgb(1, 1, 1), c.fill()))[..., 3]
    img = over(img, colourise(blur(ring, 5.0), hexrgb("5ff0b0"), 0.5))
    img = over(img, colourise(ring, hexrgb("0b1d18"), 1.0))
    img = paste(img, dot, int(round(dot_x - ds / 2)), int(round(dot_y - ds / 2)))
    tag = "Reversi on a hexagonal board"
    img = over(img, text_layers(w, h, tag, 18.0, FONT_UI, cx=320.0, cy=254.0,
                                fill=(hexrgb("d8f2e8"), hexrgb("a8d8c6")), shadow=0.8,
                                shadow_dy=1, bold=False))
    # the bars slide in below y 284: let the last traces of glow end by y 270
    fade = np.clip((270.0 - centres(h, 1)[0][:, 0]) / 8.0, 0, 1)
    return img * fade[:, None, None]


# ------------------------------------------------------------ side choice

def _in_black(x, y):
    return ((x <= 320) & (y <= 331)) | ((x <= 192) & (y >= 332) & (y <= 420))


def _in_random(x, y):
    return (x >= 193) & (x <= 446) & (y >= 332) & (y <= 420)


def choice_picture():
    w, h = 640, 480
    yy, xx = pixel_of(h, w)
    black_r = _in_black(xx, yy)
    random_r = _in_random(xx, yy)
    strip = yy >= 421
    white_r = ~black_r & ~random_r & ~strip
    fy = centres(h, w)[0]

    # black side: deep teal night with a spotlight behind the stone
    dark = vertical_gradient(h, w, [(0, hexrgb("0e2b2b")), (1, hexrgb("041212"))])
    spot = np.exp(-(radial(h, w, 158.5, 236.5, 120, 110) ** 2))
    dark = dark + spot[..., None] * hexrgb("3c8f78") * 0.55
    # white side: pearl with a soft warm spotlight
    light = vertical_gradient(h, w, [(0, hexrgb("e9ece6")), (1, hexrgb("b9c2bd"))])
    spot2 = np.exp(-(radial(h, w, 483.5, 234.5, 130, 115) ** 2))
    light = light + spot2[..., None] * hexrgb("fff6dc") * 0.25
    n = fractal_noise(h, w, 90, 71, 3)
    dark = dark * (1 + 0.06 * n)[..., None]
    light = light * (1 + 0.03 * n)[..., None]
    # the game's hex lattice, faint, on both sides
    lat = board._hex_lattice(34, 1.0, 3, 10, 6)
    dark = dark + lat[..., None] * hexrgb("57c9a0") * 0.07
    light = light - lat[..., None] * 0.035
    mid = vertical_gradient(h, w, [(0, hexrgb("163a36")), (1, hexrgb("0a201e"))])
    col = np.where(black_r[..., None], dark, np.where(white_r[..., None], light, mid))
    bottom = vertical_gradient(h, w, [(0, hexrgb("0b1716")), (1, hexrgb("040a0a"))])
    col = np.where(strip[..., None], bottom, col)
    img = np.concatenate([np.clip(col, 0, 1), np.ones(col.shape[:2] + (1,))], -1)

    # pedestal hexagons under the two stones
    for (cx, cy, tone, edge) in ((158.5, 236.5, hexrgb("1f5b4c"), hexrgb("c99c46")),
                                 (483.5, 234.5, hexrgb("c3cbc6"), hexrgb("a8894a"))):
        pts = hex_points(cx, cy + 4, 60, 50)
        m = draw(w, h, lambda c, p=pts: (poly(c, p), c.set_source_rgb(1, 1, 1), c.fill()))[..., 3]
        img = over(img, colourise(shift(blur(m, 5)[..., None], 0, 5)[..., 0], (0, 0, 0), 0.45))
        t = np.clip((fy - (cy - 46)) / 100, 0, 1)
        body = lerp(lerp(tone, (1, 1, 1), 0.12), tone * 0.8, t[..., None])
        img = over(img, np.concatenate([body * m[..., None], m[..., None]], -1))
        line = draw(w, h, lambda c, p=pts: (poly(c, p), c.set_line_width(2.0),
                                            c.set_source_rgb(1, 1, 1), c.stroke()))[..., 3]
        img = over(img, colourise(line, edge, 0.9))
    # a soft light behind the black stone so it stands clear of the dark side
    halo = np.exp(-(radial(h, w, 158.5, 236.5, 44, 44) ** 2) * 1.5)
    img = over(img, colourise(halo, hexrgb("7fe0b8"), 0.35))
    # contact shadows, then the stones exactly where the zoom starts
    for (x0, y0) in ((127, 205), (452, 203)):
        m = np.exp(-(radial(h, w, x0 + 31.5, y0 + 36, 30, 26) ** 2) * 2.2)
        img = over(img, colourise(m, (0, 0, 0), 0.45))
    img = paste(img, pieces.stone(63, "black", 63 / 32.0), 127, 205)
    img = paste(img, pieces.stone(63, "white", 63 / 32.0), 452, 203)

    # labels
    img = over(img, text_layers(w, h, "Black", 46.0, FONT_TITLE, cx=160.0, cy=92.0,
                                fill=(hexrgb("ffffff"), hexrgb("cfe3da")), outline=hexrgb("020807"),
                                outline_w=1.5, shadow=0.8, shadow_dy=3))
    img = over(img, text_layers(w, h, "you move first", 17.0, FONT_UI, cx=160.0, cy=134.0,
                                fill=(hexrgb("a9dcc8"), hexrgb("86c2ab")), bold=False))
    img = over(img, text_layers(w, h, "White", 46.0, FONT_TITLE, cx=482.0, cy=92.0,
                                fill=(hexrgb("1c2624"), hexrgb("06100f")), outline=hexrgb("ffffff"),
                                outline_w=1.2, shadow=0.25, shadow_dy=3))
    img = over(img, text_layers(w, h, "the computer moves first", 17.0, FONT_UI, cx=482.0,
                                cy=134.0, fill=(hexrgb("4f5c58"), hexrgb("3c4845")), bold=False))

    # the random box: a plate with a half-and-half stone
    img = over(img, glass_panel(w, h, 203, 342, 234, 68, 14))
    half_b = pieces.stone(40, "black", 40 / 32.0)
    half_w = pieces.stone(40, "white", 40 / 32.0)
    ys, xs = centres(40, 40)
    cut = np.clip((xs - ys) * (0.7 * artlib.SCALE) + 0.5, 0, 1)[..., None]   # white on the upper right
    half = half_b * (1 - cut) + half_w * cut
    img = paste(img, half, 222, 356)
    img = over(img, text_layers(w, h, "Random", 30.0, FONT_TITLE, cx=344.0, cy=375.0,
                                fill=gold_text_fill(), outline=hexrgb("1a1306"), outline_w=1.2,
                                shadow=0.7, shadow_dy=2))

    # the instruction strip
    def rule(ctx):
        ctx.set_line_width(1.0)
        ctx.move_to(0, 421.5)
        ctx.line_to(640, 421.5)
        ctx.set_source_rgb(*GOLD[1])
        ctx.stroke()
    img = over(img, colourise(draw(w, h, rule)[..., 3], GOLD[1], 0.8))
    img = over(img, text_layers(w, h, "Choose your side  \u00b7  black moves first", 18.0, FONT_UI,
                                cx=196.0, cy=450.0, fill=(hexrgb("f4f0e2"), hexrgb("d6cfb4")),
                                shadow=0.8, shadow_dy=1))
    # the level control: a label and the slot where the game draws the level's name
    img = over(img, text_layers(w, h, "Computer", 15.0, FONT_UI, cx=LEVEL_SLOT[0] - 44.0,
                                cy=450.0, fill=(hexrgb("a9dcc8"), hexrgb("86c2ab")), bold=False))
    x0, y0, sw, sh = LEVEL_SLOT
    img = over(img, glass_panel(w, h, x0, y0, sw, sh, 10))
    return img[..., :3]


# The level control's slot on the side choice (x, y, width, height); the game
# draws the level's name (level_name) at LEVEL_NAME_AT, inside it.
LEVEL_SLOT = (436, 430, 190, 40)
LEVEL_NAME_AT = (441, 434)
LEVEL_NAME_SIZE = (180, 32)


def level_name(text, rating):
    """A computer level's name and rating for the side choice's slot, with a cycle mark."""
    w, h = LEVEL_NAME_SIZE
    img = blank(w, h)
    img = over(img, text_layers(w, h, text, 21.0, FONT_TITLE, cx=60.0, cy=16.0,
                                fill=gold_text_fill(), outline=hexrgb("1a1306"), outline_w=1.0,
                                shadow=0.7, shadow_dy=1))
    img = over(img, text_layers(w, h, str(rating), 15.0, FONT_UI, cx=130.0, cy=16.0,
                                fill=(hexrgb("a9dcc8"), hexrgb("86c2ab")), bold=False))
    img = over(img, text_layers(w, h, "\u203a", 22.0, FONT_UI, cx=166.0, cy=16.0,
                                fill=(hexrgb("a9dcc8"), hexrgb("86c2ab")), bold=False))
    return img


# ---------------------------------------------------------------- icon

def icon(size):
    """Emerald hexagon tile with a stone caught mid-turn (half black, half white)."""
    f = max(1, round(256 / size))
    S = size * f
    k = S / 256.0
    img = np.zeros((S, S, 4))
    c = S / 2
    outer = hex_points(c, c, 124 * k, 108 * k)
    inner = hex_points(c, c, 110 * k, 95 * k)
    mo = draw(S, S, lambda x: (poly(x, outer), x.set_source_rgb(1, 1, 1), x.fill()))[..., 3]
    mi = draw(S, S, lambda x: (poly(x, inner), x.set_source_rgb(1, 1, 1), x.fill()))[..., 3]
    yy = np.arange(S)[:, None] * np.ones((1, S))
    t = np.clip((yy - 20 * k) / (216 * k), 0, 1)
    dark, mid, light = GOLD
    img = over(img, np.concatenate([lerp(light, dark, t[..., None]) * mo[..., None], mo[..., None]], -1))
    felt = lerp(hexrgb("41b08c"), hexrgb("125040"), t[..., None])
    img = over(img, np.concatenate([felt * mi[..., None], mi[..., None]], -1))
    sheen = np.exp(-(radial(S, S, 100 * k, 70 * k, 120 * k, 70 * k) ** 2)) * 0.18
    img = over(img, colourise(sheen * mi, (1, 1, 1), 1.0))
    st = int(round(150 * k))
    b = pieces.stone(st, "black", st / 32.0)
    w_ = pieces.stone(st, "white", st / 32.0)
    ys, xs = np.mgrid[0:st, 0:st] + 0.5
    cut = np.clip((xs - ys) * 0.5 / k + 0.5, 0, 1)[..., None]
    half = b * (1 - cut) + w_ * cut
    img = paste(img, half, int(round(c - st / 2)), int(round(c - st / 2 + 4 * k)))
    if f > 1:
        img = img.reshape(size, f, size, f, 4).mean(axis=(1, 3))
    return img


# ------------------------------------------------------------ pass notices

PASS_NOTICE_SIZE = (200, 44)


def pass_notice(colour):
    """Drawn at (220, 4) for a moment after a pass: 'Black passes' or
    'White passes' on a glass plate, the passing side's stone beside it."""
    w, h = PASS_NOTICE_SIZE
    img = glass_panel(w, h, 2, 2, 196, 39, 19.5)
    img = paste(img, pieces.stone(26, colour, 26 / 32.0), 10, 8)
    text = "Black passes" if colour == "black" else "White passes"
    size = fit_size(FONT_TITLE, text, 140, 19.0)
    img = over(img, text_layers(w, h, text, size, FONT_TITLE, cx=114.0, cy=21.5,
                                fill=gold_text_fill(), outline=hexrgb("1a1306"), outline_w=1.0,
                                shadow=0.7, shadow_dy=1))
    return img


# ----------------------------------------------------------- saving notices

SAVING_NOTICE_SIZE = (200, 44)


def saving_notice(kind):
    """Drawn at (8, 4), clear of every plate, for a few seconds when the match
    cannot be saved ('failing') or can again ('again'): a mark in a gold
    socket, a cross or a tick drawn as lines, and the words beside it."""
    w, h = SAVING_NOTICE_SIZE
    img = glass_panel(w, h, 2, 2, 196, 39, 19.5)
    img = over(img, socket(w, h, 23.0, 21.5, 14.0, 12.0))
    failing = kind == "failing"
    colour = hexrgb("f08a5a") if failing else hexrgb("7fe0a8")

    def mark(ctx):
        ctx.set_line_width(2.6)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_source_rgb(*colour)
        if failing:
            ctx.move_to(18.5, 17.0)
            ctx.line_to(27.5, 26.0)
            ctx.move_to(27.5, 17.0)
            ctx.line_to(18.5, 26.0)
        else:
            ctx.move_to(17.5, 22.0)
            ctx.line_to(21.5, 26.0)
            ctx.line_to(29.0, 17.0)
        ctx.stroke()

    img = over(img, draw(w, h, mark))
    text = "Match not saved" if failing else "Match saved again"
    size = fit_size(FONT_UI, text, 148, 16.0)
    img = over(img, text_layers(w, h, text, size, FONT_UI, cx=118.0, cy=21.5,
                                fill=(hexrgb("fffbea"), hexrgb("e6d9ae")), shadow=0.8,
                                shadow_dy=1))
    return img


# ------------------------------------------------------- continue strip

def continue_strip():
    """200x46 strip the title shows in its top-left corner when a match can be
    continued; the 32x32 mark sits at (12, 7), as on the title bars."""
    w, h = 200, 46
    img = glass_panel(w, h, 2, 2, 196, 41, 20.5)
    img = over(img, socket(w, h, 28.0, 23.0, 17.0, 15.0))
    text = "Continue the match"
    size = fit_size(FONT_UI, text, 140, 15.0)
    img = over(img, text_layers(w, h, text, size, FONT_UI, cx=119.0, cy=22.5,
                                fill=(hexrgb("fffbea"), hexrgb("e6d9ae")), shadow=0.8,
                                shadow_dy=1))
    return img


# ------------------------------------------------------------ statistics

# The statistics table: a row for each level and side, weakest level first,
# black before white; the game draws the counts with the digit strip,
# right-aligned at STATS_COLUMN_RIGHTS, STATS_ROW_HEIGHT apart from STATS_TOP.
STATS_TOP = 112
STATS_ROW_HEIGHT = 29
STATS_COLUMN_RIGHTS = (300, 380, 460, 540, 612)
STATS_HEADS = ("Played", "Won", "Lost", "Drawn", "Best")


def statistics_picture(levels):
    """The statistics screen without its numbers: 640x480, opaque."""
    w, h = 640, 480
    img = opaque(board.background(1))
    img = over(img, text_layers(w, h, "Statistics", 30.0, FONT_TITLE, cx=320.0, cy=34.0,
                                fill=gold_text_fill(), outline=hexrgb("1a1306"), outline_w=1.2,
                                shadow=0.8, shadow_dy=2))
    img = over(img, text_layers(w, h, "Against the computer  \u00b7  a click goes back", 14.0,
                                FONT_UI, cx=320.0, cy=62.0,
                                fill=(hexrgb("d8f2e8"), hexrgb("a8d8c6")), shadow=0.6,
                                shadow_dy=1, bold=False))
    img = over(img, glass_panel(w, h, 16, 78, 608, 392, 14))
    for head, right in zip(STATS_HEADS, STATS_COLUMN_RIGHTS):
        img = over(img, text_layers(w, h, head, 15.0, FONT_UI, cx=right - 38.0, cy=96.0,
                                    fill=(hexrgb("a9dcc8"), hexrgb("86c2ab")), bold=False))
    _, mid, _ = GOLD

    def rules(ctx):
        ctx.set_line_width(1.0)
        for k in range(1, len(levels)):
            y = STATS_TOP + 2 * k * STATS_ROW_HEIGHT - 0.5
            ctx.move_to(28, y)
            ctx.line_to(612, y)
        ctx.set_source_rgba(mid[0], mid[1], mid[2], 0.45)
        ctx.stroke()
    img = over(img, draw(w, h, rules))
    for k, (level, _) in enumerate(levels):
        top = STATS_TOP + 2 * k * STATS_ROW_HEIGHT
        img = over(img, text_layers(w, h, level.capitalize(), 20.0, FONT_TITLE, x=34.0,
                                    cy=top + STATS_ROW_HEIGHT, fill=gold_text_fill(),
                                    outline=hexrgb("1a1306"), outline_w=1.0, shadow=0.7,
                                    shadow_dy=1))
        for side, colour in enumerate(("black", "white")):
            stone = pieces.stone(22, colour, 22 / 32.0)
            img = paste(img, stone, 160, top + side * STATS_ROW_HEIGHT + 4)
    return img[..., :3]


# --------------------------------------------------------------- options

# The options screen's rows, top to bottom: the name on the left, beside a
# socket for the marks; the value a row holds is drawn by the game into the
# slot at OPTIONS_VALUE_X (a value picture, or a level's name). The row's
# 32x32 mark sits at (OPTIONS_MARK_X, its top + 1).
OPTIONS_ROWS = ("Legal moves marked", "Last move marked", "Hint on the H key",
                "Pass named on the board", "Music", "Sound effects", "Window or full screen",
                "Computer level", "Animations", "Statistics", "Back")
OPTIONS_TOP = 84
OPTIONS_ROW_HEIGHT = 35
OPTIONS_MARK_X = 36
OPTIONS_VALUE_X = 420
OPTION_VALUE_SIZE = (180, 32)


def options_picture():
    """The options screen without the values: 640x480, opaque."""
    w, h = 640, 480
    img = opaque(board.background(2))
    img = over(img, text_layers(w, h, "Options", 30.0, FONT_TITLE, cx=320.0, cy=34.0,
                                fill=gold_text_fill(), outline=hexrgb("1a1306"), outline_w=1.2,
                                shadow=0.8, shadow_dy=2))
    img = over(img, text_layers(w, h, "A click changes a row  \u00b7  kept for the next time",
                                14.0, FONT_UI, cx=320.0, cy=62.0,
                                fill=(hexrgb("d8f2e8"), hexrgb("a8d8c6")), shadow=0.6,
                                shadow_dy=1, bold=False))
    img = over(img, glass_panel(w, h, 16, 76, 608, 396, 14))
    _, mid, _ = GOLD

    def rules(ctx):
        ctx.set_line_width(1.0)
        for k in range(1, len(OPTIONS_ROWS)):
            y = OPTIONS_TOP + k * OPTIONS_ROW_HEIGHT - 1.5
            ctx.move_to(28, y)
            ctx.line_to(612, y)
        ctx.set_source_rgba(mid[0], mid[1], mid[2], 0.35)
        ctx.stroke()
    img = over(img, draw(w, h, rules))
    for k, name in enumerate(OPTIONS_ROWS):
        top = OPTIONS_TOP + k * OPTIONS_ROW_HEIGHT
        cy = top + 17.0
        img = over(img, socket(w, h, OPTIONS_MARK_X + 16.0, cy, 14.5, 12.6))
        img = over(img, text_layers(w, h, name, 18.0, FONT_TITLE, x=76.0, cy=cy,
                                    fill=gold_text_fill(), outline=hexrgb("1a1306"),
                                    outline_w=1.0, shadow=0.7, shadow_dy=1))
    return img[..., :3]


def option_value(text):
    """A row's value for the options screen's slot, with the cycle mark the
    level names carry."""
    w, h = OPTION_VALUE_SIZE
    img = blank(w, h)
    size = fit_size(FONT_UI, text, 140, 18.0)
    img = over(img, text_layers(w, h, text, size, FONT_UI, cx=60.0, cy=16.0,
                                fill=(hexrgb("fffbea"), hexrgb("e6d9ae")), outline=hexrgb("081210"),
                                outline_w=0.8, shadow=0.7, shadow_dy=1))
    img = over(img, text_layers(w, h, "\u203a", 22.0, FONT_UI, cx=166.0, cy=16.0,
                                fill=(hexrgb("a9dcc8"), hexrgb("86c2ab")), bold=False))
    return img


OPTIONS_MARK_SIZE = (40, 40)


def options_mark():
    """40x40 gear on a small glass disc: shown in the top-right corner of the
    title and the pause menu while the pointer or the keyboard's focus is on
    the corner that opens the options."""
    w, h = OPTIONS_MARK_SIZE
    c = 20.0
    _, mid, light = GOLD

    def disc(ctx):
        ctx.arc(c, c, 18.5, 0, 2 * math.pi)
        ctx.set_source_rgba(GLASS_BOTTOM[0], GLASS_BOTTOM[1], GLASS_BOTTOM[2], 0.92)
        ctx.fill_preserve()
        ctx.set_line_width(1.6)
        ctx.set_source_rgb(*mid)
        ctx.stroke()

    def gear(ctx):
        teeth = 8
        for k in range(teeth * 2):
            a0 = k * math.pi / teeth - math.pi / (teeth * 2)
            r = 12.0 if k % 2 == 0 else 9.0
            for a in (a0, a0 + math.pi / teeth):
                x, y = c + r * math.cos(a), c + r * math.sin(a)
                if k == 0 and a == a0:
                    ctx.move_to(x, y)
                else:
                    ctx.line_to(x, y)
        ctx.close_path()
        ctx.new_sub_path()
        ctx.arc_negative(c, c, 4.0, 2 * math.pi, 0)
        ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        ctx.set_source_rgb(*light)
        ctx.fill()
    img = colourise(blur(draw(w, h, disc)[..., 3], 1.2), (0, 0, 0), 0.5)
    img = over(img, draw(w, h, disc))
    img = over(img, draw(w, h, gear))
    return img


# ------------------------------------------------------------------ keys

KEYS_OVERLAY_SIZE = (440, 372)
KEYS_LIST = (("Arrows, Tab", "move the focus, or the cursor on the board"),
             ("Enter, Space", "take the choice, or play at the cursor"),
             ("Escape", "open or close the pause menu"),
             ("Ctrl+Z, U", "take back a move"),
             ("H", "hint (when the aid is on)"),
             ("Ctrl+N", "a new match, the same sides"),
             ("R", "review the match (at its end)"),
             ("O", "options (title and pause menu)"),
             ("F11, Alt+Enter", "window or full screen"),
             ("M", "music and sound off or on"),
             ("Ctrl+Q", "quit at once"),
             ("Q held, Z held", "quit at the turn's end; hold play"),
             ("F1, ?", "these keys; any key closes"))


def keys_overlay():
    """440x372 plate listing the keys, shown over a screen on F1 or '?'."""
    w, h = KEYS_OVERLAY_SIZE
    img = glass_panel(w, h, 2, 2, w - 4, h - 6, 16)
    img = over(img, text_layers(w, h, "Keys", 24.0, FONT_TITLE, cx=w / 2, cy=28.0,
                                fill=gold_text_fill(), outline=hexrgb("1a1306"), outline_w=1.0,
                                shadow=0.7, shadow_dy=1))
    for k, (keys, what) in enumerate(KEYS_LIST):
        cy = 60.0 + 23.5 * k
        img = over(img, text_layers(w, h, keys, fit_size(FONT_UI, keys, 120, 14.0), FONT_UI,
                                    x=18.0, cy=cy, fill=(hexrgb("fff4c8"), hexrgb("e0b862")),
                                    shadow=0.6, shadow_dy=1))
        img = over(img, text_layers(w, h, what, fit_size(FONT_UI, what, 284, 14.0), FONT_UI,
                                    x=144.0, cy=cy, fill=(hexrgb("e8f6f0"), hexrgb("bfe0d2")),
                                    shadow=0.6, shadow_dy=1, bold=False))
    return img
