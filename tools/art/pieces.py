"""Stones, turning stones, orbs, emerald marks and sockets.

Round things are rendered as analytic fields on a 4x supersampled grid and
box-filtered down, which gives clean anti-aliasing at any size (the same
stone design is used at 32 px on the board and at 63 px on the side choice,
so the zoom there starts seamlessly). The functions here take sizes in
picture pixels and draw at the device size of the set being made.
"""
import math

import numpy as np

import artlib
from artlib import blur_px, over

SS = 4  # supersampling factor

BLACK_BASE = np.array([0.085, 0.09, 0.105])
WHITE_BASE = np.array([0.93, 0.925, 0.895])


def _grid(size):
    """Supersampled pixel centres of a size x size device-pixel picture."""
    n = size * SS
    c = (np.arange(n) + 0.5) / SS
    return np.meshgrid(c, c)


def _down(a, size):
    """Box filter from the supersampled grid to size x size."""
    return a.reshape(size, SS, size, SS, -1).mean(axis=(1, 3))


def _smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0, 1)
    return t * t * (3 - 2 * t)


def _face_colour(u, v, base, dark):
    """Gently domed face under a light from the upper left."""
    r2 = np.clip(u * u + v * v, 0, 1)
    a = 0.55
    nx, ny, nz = u * a, v * a, np.ones_like(u)
    nl = np.sqrt(nx * nx + ny * ny + nz * nz)
    nx, ny, nz = nx / nl, ny / nl, nz / nl
    lx, ly, lz = -0.42, -0.58, 0.70
    ll = math.sqrt(lx * lx + ly * ly + lz * lz)
    lx, ly, lz = lx / ll, ly / ll, lz / ll
    diff = np.clip(nx * lx + ny * ly + nz * lz, 0, 1)
    hx, hy, hz = lx, ly, lz + 1.0
    hl = math.sqrt(hx * hx + hy * hy + hz * hz)
    spec = np.clip((nx * hx + ny * hy + nz * hz) / hl, 0, 1)
    if dark:
        col = base[None, None, :] * (0.55 + 0.75 * diff[..., None])
        col = col + (0.55 * spec ** 60 + 0.10 * spec ** 8)[..., None]
        # cool bounce light on the lower right rim gives the dark stone an edge
        rim = _smoothstep(0.72, 1.0, np.sqrt(r2)) * np.clip(u * 0.6 + v * 0.8, 0, 1)
        col = col + (rim * 0.16)[..., None] * np.array([0.55, 0.7, 0.85])[None, None, :]
    else:
        col = base[None, None, :] * (0.68 + 0.36 * diff[..., None])
        col = col + (0.35 * spec ** 70)[..., None]
        # slight warm shade towards the rim keeps white stones defined on light boards
        edge = _smoothstep(0.70, 1.0, np.sqrt(r2))
        col = col * (1 - 0.22 * edge)[..., None]
    return np.clip(col, 0, 1)


def disc(size, radius, squash=1.0, thickness=0.0, top="black", shadow=0.42,
         shadow_dy=None, shadow_blur=None, cx=None, cy=None):
    """A Reversi stone as seen from above (squash=1) or tilted (squash<1).

    The face shows the `top` colour; a tilted stone also shows its rim, whose
    upper layer is the face colour and lower layer the other colour.
    Returns a premultiplied RGBA array size x size.
    """
    X, Y = _grid(size)
    cx = size / 2 if cx is None else cx
    cy = size / 2 if cy is None else cy
    R = radius
    k = max(squash, 1e-3)
    ct = cy - thickness / 2.0        # face centre
    cb = cy + thickness / 2.0        # hidden underside centre
    dx = X - cx
    u = dx / R
    inside_x = np.abs(u) < 1
    s = R * k * np.sqrt(np.clip(1 - u * u, 0, 1))
    face = ((dx / R) ** 2 + ((Y - ct) / (R * k)) ** 2) <= 1.0
    band = inside_x & (Y >= ct) & (Y <= cb + s) & ~face
    upper = Y <= (ct + cb) / 2 + s

    other = "white" if top == "black" else "black"
    base = {"black": BLACK_BASE, "white": WHITE_BASE}
    col = np.zeros(X.shape + (3,))
    v = (Y - ct) / (R * k)
    col[face] = _face_colour(u, v, base[top], top == "black")[face]
    # rim as a short cylinder lit from the left
    lit = np.clip(0.30 + 0.85 * np.clip(-0.45 * u + 0.9 * np.sqrt(np.clip(1 - u * u, 0, 1)), 0, 1), 0, 1.1)
    for layer, mask in ((top, band & upper), (other, band & ~upper)):
        b = base[layer] * (0.9 if layer == "white" else 1.3)
        col[mask] = (b[None, :] * lit[mask][:, None])
    # a fine dark seam between the two layers of the rim
    seam = band & (np.abs(Y - ((ct + cb) / 2 + s)) < 0.35 * artlib.SCALE)
    col[seam] *= 0.55

    cover = (face | band).astype(float)
    img = np.concatenate([col * cover[..., None], cover[..., None]], axis=-1)
    img = _down(img, size)

    if shadow > 0:
        sdy = radius * 0.085 if shadow_dy is None else shadow_dy
        sbl = radius * 0.07 if shadow_blur is None else shadow_blur
        sh_r = R * 1.0
        Xs, Ys = np.meshgrid((np.arange(size) + 0.5), (np.arange(size) + 0.5))
        dist = np.sqrt(((Xs - cx) / sh_r) ** 2 + ((Ys - (cy + thickness / 2 + sdy)) / (sh_r * k)) ** 2)
        m = np.clip((1.0 - dist) * sh_r + 0.5, 0, 1)
        m = blur_px(m, sbl) * shadow
        sh = np.zeros((size, size, 4))
        sh[..., 3] = m
        sh[..., :3] = np.array([0.02, 0.03, 0.03]) * m[..., None]
        img = over(sh, img)
    return img


def stone(size, colour, scale=None):
    """The board stone (32 px design, radius 13.5) at any picture size."""
    f = (size / 32.0 if scale is None else scale) * artlib.SCALE
    return disc(artlib.dev(size), 13.5 * f, top=colour, shadow=0.45, shadow_dy=0.9 * f,
                shadow_blur=0.9 * f)


def turning(stage):
    """Turning-stone pictures on 48 px: 0 white side, 1 edge-on, 2 black side."""
    k = artlib.SCALE
    size, R = 48 * k, 20.0 * k
    if stage == 0:
        img = disc(size, R, squash=0.62, thickness=6.0 * k, top="white", shadow=0.35,
                   shadow_dy=4.0 * k, shadow_blur=2.0 * k)
    elif stage == 2:
        img = disc(size, R, squash=0.62, thickness=6.0 * k, top="black", shadow=0.35,
                   shadow_dy=4.0 * k, shadow_blur=2.0 * k)
    else:
        img = disc(size, R, squash=0.13, thickness=8.0 * k, top="white", shadow=0.30,
                   shadow_dy=5.0 * k, shadow_blur=2.5 * k)
        # a streak of light along the edge suggests the quick turn
        X, Y = np.meshgrid(np.arange(size) + 0.5, np.arange(size) + 0.5)
        streak = np.exp(-((Y - 21.5 * k) / (1.3 * k)) ** 2) * \
            np.exp(-((X - 20.0 * k) / (9.0 * k)) ** 2) * 0.55
        glow = np.zeros((size, size, 4))
        glow[..., :3] = streak[..., None]
        glow[..., 3] = streak
        img = over(img, glow * (img[..., 3:4] > 0.05))
    return img


def _sphere(size, cx, cy, r, body, glow_rgb, glow_r, dark):
    X, Y = _grid(size)
    dx, dy = (X - cx) / r, (Y - cy) / r
    d2 = dx * dx + dy * dy
    inside = d2 <= 1
    nz = np.sqrt(np.clip(1 - d2, 0, 1))
    lx, ly, lz = -0.45, -0.6, 0.66
    ll = math.sqrt(lx * lx + ly * ly + lz * lz)
    lx, ly, lz = lx / ll, ly / ll, lz / ll
    diff = np.clip(dx * lx + dy * ly + nz * lz, 0, 1)
    hx, hy, hz = lx, ly, lz + 1
    hl = math.sqrt(hx * hx + hy * hy + hz * hz)
    spec = np.clip((dx * hx + dy * hy + nz * hz) / hl, 0, 1)
    fres = (1 - nz) ** 2.2
    glow_rgb = np.asarray(glow_rgb, float)
    if dark:
        col = body[None, None, :] * (0.35 + 0.8 * diff[..., None])
        # light from within, strongest low in the sphere, and a coloured rim
        inner = np.exp(-((dx - 0.1) ** 2 + (dy - 0.35) ** 2) / 0.25)
        col = col + (inner * 0.35)[..., None] * glow_rgb + (fres * 0.9)[..., None] * glow_rgb
    else:
        col = body[None, None, :] * (0.62 + 0.42 * diff[..., None])
        inner = np.exp(-((dx - 0.1) ** 2 + (dy - 0.3) ** 2) / 0.3)
        col = col + (inner * 0.12)[..., None] * glow_rgb + (fres * 0.55)[..., None] * glow_rgb
    col = col + (0.9 * spec ** 80 + 0.15 * spec ** 10)[..., None]
    col = np.clip(col, 0, 1)
    a = inside.astype(float)
    img = np.concatenate([col * a[..., None], a[..., None]], axis=-1)
    img = _down(img, size)
    # halo outside the sphere, fading to nothing inside the 32 px box
    Xs, Ys = np.meshgrid(np.arange(size) + 0.5, np.arange(size) + 0.5)
    dist = np.sqrt((Xs - cx) ** 2 + (Ys - cy) ** 2)
    t = np.clip((dist - r * 0.9) / (glow_r - r * 0.9), 0, 1)
    h = (1 - t) ** 1.7 * 0.95
    halo = np.zeros((size, size, 4))
    halo[..., :3] = glow_rgb[None, None, :] * h[..., None]
    halo[..., 3] = h
    return over(halo, img)


def orb(colour):
    k = artlib.SCALE
    if colour == "black":
        return _sphere(32 * k, 16 * k, 16 * k, 10.5 * k, np.array([0.05, 0.05, 0.08]),
                       (0.42, 0.58, 1.0), 15.8 * k, True)
    return _sphere(32 * k, 16 * k, 16 * k, 10.5 * k, np.array([0.98, 0.97, 0.93]),
                   (1.0, 0.78, 0.30), 15.8 * k, False)


def emerald(size=32, bright=False):
    """A round brilliant-cut emerald seen from above."""
    k = artlib.SCALE
    size = artlib.dev(size)
    X, Y = _grid(size)
    c = size / 2
    R = size * 0.405
    dx, dy = X - c, Y - c
    rr = np.sqrt(dx * dx + dy * dy) / R
    ang = np.arctan2(dy, dx)
    n = 8
    # octagonal table, crown facets between table and girdle
    sector = np.floor((ang + math.pi) / (2 * math.pi / n) + 0.5) % n
    sector_mid = sector * (2 * math.pi / n) - math.pi
    rel = ang - sector_mid
    rel = (rel + math.pi) % (2 * math.pi) - math.pi
    table_r = 0.52 / np.cos(rel)  # octagon edge distance
    table = rr <= 0.52 / np.maximum(np.cos(rel), 0.5)
    # crown split into two triangles per sector: sign of rel
    half = np.where(rel >= 0, 1.0, -1.0)
    facet_angle = sector_mid + half * (math.pi / n) * 0.5
    light = np.array([-0.55, -0.75])
    lightness = (np.cos(facet_angle) * light[0] + np.sin(facet_angle) * light[1])
    # per-facet brightness: facing the light is bright, away is deep
    base = np.array([0.05, 0.55, 0.33]) if not bright else np.array([0.12, 0.80, 0.48])
    deep = np.array([0.01, 0.20, 0.13]) if not bright else np.array([0.03, 0.36, 0.22])
    hi = np.array([0.55, 1.0, 0.78]) if not bright else np.array([0.80, 1.0, 0.90])
    t = (lightness + 1) / 2
    crown = deep[None, None, :] + (base - deep)[None, None, :] * t[..., None] * 1.3
    crown = crown + (hi - base)[None, None, :] * (np.clip(lightness, 0, 1) ** 3 * 0.55)[..., None]
    # the table: clear green with depth gradient and inner reflections
    tg = np.clip(0.5 + 0.5 * ((dx * 0.5 + dy * 0.8) / (R * 0.52)), 0, 1)
    table_col = base[None, None, :] * (0.75 + 0.45 * tg[..., None])
    refl = (np.abs(np.sin(ang * 4 + 0.4)) ** 6 * (rr < 0.45)) * 0.18
    table_col = table_col + refl[..., None] * hi[None, None, :]
    col = np.where(table[..., None], table_col, crown)
    # facet edges: thin bright lines along sector boundaries and table edge
    edge_sector = np.abs(np.abs(rel) - math.pi / n) * rr * R < 0.35 * k
    edge_mid = (np.abs(rel) * rr * R < 0.3 * k) & ~table
    edge_table = np.abs(rr * np.maximum(np.cos(rel), 0.5) - 0.52) * R < 0.4 * k
    lines = (edge_sector | edge_mid | edge_table) & (rr < 1)
    col = np.where(lines[..., None], col * 0.6 + hi * 0.4, col)
    # specular glints
    g1 = np.exp(-(((dx + R * 0.35) / (R * 0.16)) ** 2 + ((dy + R * 0.42) / (R * 0.10)) ** 2))
    g2 = np.exp(-(((dx - R * 0.25) / (R * 0.07)) ** 2 + ((dy - R * 0.3) / (R * 0.07)) ** 2)) * 0.5
    col = col + (g1 + g2)[..., None] * 0.9
    # dark girdle ring for definition
    girdle = _smoothstep(0.90, 1.0, rr)
    col = col * (1 - 0.55 * girdle)[..., None]
    col = np.clip(col, 0, 1)
    a = (rr <= 1.0).astype(float)
    img = _down(np.concatenate([col * a[..., None], a[..., None]], axis=-1), size)
    # glow behind the gem
    Xs, Ys = np.meshgrid(np.arange(size) + 0.5, np.arange(size) + 0.5)
    dist = np.sqrt((Xs - c) ** 2 + (Ys - c) ** 2)
    reach = size / 2
    gt = np.clip((dist - R * 0.8) / (reach - R * 0.8), 0, 1)
    strength = 0.75 if bright else 0.35
    h = (1 - gt) ** 2 * strength
    gcol = np.array([0.35, 1.0, 0.6])
    halo = np.zeros((size, size, 4))
    halo[..., :3] = gcol * h[..., None]
    halo[..., 3] = h
    img = over(halo, img)
    if bright:
        # a four-point sparkle on the upper left facet
        sx, sy = c - R * 0.38, c - R * 0.45
        ax = np.exp(-((Ys - sy) / (0.7 * k)) ** 2) * np.exp(-np.abs(Xs - sx) / (3.2 * k))
        ay = np.exp(-((Xs - sx) / (0.7 * k)) ** 2) * np.exp(-np.abs(Ys - sy) / (3.2 * k))
        sp = np.clip(ax + ay, 0, 1) * 0.95
        spark = np.zeros((size, size, 4))
        spark[..., :3] = sp[..., None]
        spark[..., 3] = sp
        img = img * (1 - spark[..., 3:4]) + spark
    return img


# ----------------------------------------------------------- the aids' marks

def _ring_field(r_mid, half_width):
    """Coverage of a ring centred in the 32 px box, on the supersampled grid,
    with the distance from the centre in picture pixels."""
    k = artlib.SCALE
    X, Y = _grid(32 * k)
    d = np.sqrt((X - 16 * k) ** 2 + (Y - 16 * k) ** 2) / k
    return np.clip(half_width - np.abs(d - r_mid), 0, 1), d


def _rgba(col, a):
    return np.concatenate([col * a[..., None], a[..., None]], axis=-1)


def _halo(d, r_from, r_to, rgb, strength):
    t = np.clip((d - r_from) / (r_to - r_from), 0, 1)
    h = (1 - t) ** 2 * strength * (d >= r_from * 0.6)
    return _rgba(np.broadcast_to(np.asarray(rgb, float), d.shape + (3,)), h)


def legal_mark():
    """32x32: a small pale bead with a dark edge in a soft light, on a cell where
    a stone may go; it reads on every board's cells."""
    size = artlib.dev(32)
    _, d = _ring_field(0, 0)
    bead = np.clip(4.2 - d, 0, 1)
    edge = np.clip(5.2 - d, 0, 1)
    lit = np.clip(1 - d / 4.2, 0, 1)
    col = lerp_rgb((0.62, 0.86, 0.74), (0.97, 1.0, 0.94), lit ** 1.4)
    img = _halo(d, 4.0, 11.0, (0.80, 1.0, 0.88), 0.40)
    img = over(img, _rgba(np.broadcast_to(np.array([0.02, 0.12, 0.08]), d.shape + (3,)),
                          edge * 0.85))
    img = over(img, _rgba(col, bead))
    return _down(img, size)


def last_move_mark():
    """32x32: an amber ring with a dark edge, read on a black or a white stone."""
    size = artlib.dev(32)
    edge, d = _ring_field(6.0, 1.9)
    ring, _ = _ring_field(6.0, 1.1)
    col = lerp_rgb((1.0, 0.84, 0.42), (0.93, 0.52, 0.08), np.clip((d - 5.0) / 2.0, 0, 1))
    img = over(_rgba(np.broadcast_to(np.array([0.10, 0.05, 0.01]), d.shape + (3,)), edge),
               _rgba(col, ring))
    return _down(img, size)


def hint_mark():
    """32x32: a golden ring round the cell, glowing, with a bright spark in its middle."""
    size = artlib.dev(32)
    ring, d = _ring_field(12.5, 1.4)
    col = lerp_rgb((0.85, 0.58, 0.16), (1.0, 0.95, 0.62), np.clip(1 - np.abs(d - 12.5) / 1.4, 0, 1))
    spark = np.clip(2.6 - d, 0, 1)
    img = _halo(d, 9.5, 16.0, (1.0, 0.82, 0.35), 0.7)
    img = over(img, _halo(d, 0.1, 8.0, (1.0, 0.85, 0.45), 0.30))
    img = over(img, _rgba(col, ring))
    img = over(img, _rgba(np.broadcast_to(np.array([1.0, 0.97, 0.80]), d.shape + (3,)), spark))
    return _down(img, size)


def cursor_mark():
    """32x32: the keyboard's cursor, a pale blue ring with a dark edge round the
    cell, apart from the hint's golden one; it leaves the stone inside in view."""
    size = artlib.dev(32)
    edge, d = _ring_field(14.0, 2.2)
    ring, _ = _ring_field(14.0, 1.3)
    col = lerp_rgb((0.55, 0.85, 1.0), (0.92, 0.98, 1.0), np.clip(1 - np.abs(d - 14.0) / 1.3, 0, 1))
    img = over(_rgba(np.broadcast_to(np.array([0.01, 0.05, 0.10]), d.shape + (3,)), edge * 0.9),
               _rgba(col, ring))
    return _down(img, size)


def lerp_rgb(a, b, t):
    a, b = np.asarray(a, float), np.asarray(b, float)
    return a + (b - a) * t[..., None]
