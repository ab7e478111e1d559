#!/usr/bin/python3
"""Writes every icon under content/icons/ from content/catalog.json.

    /usr/bin/python3 tools/generate-art.py [--only SUBSTRING] [--jobs N]

Needs Debian's python3-numpy, python3-pil and python3-scipy (tools for regenerating content only;
the game's build does not use them). Everything is drawn here from code: no fonts, images or other
outside art. Each icon is drawn at 1024x1024 and reduced 4x to 256x256 (RGBA), so its edges are
antialiased. The output is deterministic: every random choice comes from a generator seeded with
SEED and the icon's name (through SHA-256, not Python's per-run string hash).

Skins: a silhouette of the item type built from vector shapes (layers of polygons, circles and
strokes), the main parts filled with a pattern chosen and coloured from the finish name (FINISHES
below) within the case's theme, handles and fittings in darker or metal tones; then a bevel, inner
edge lines, a dark outline and a drop shadow so the icon reads on dark backgrounds. The rarity adds
fittings in silver (Epic) or gold (Legendary, Relic), glints (Legendary, Relic) and a glow (Relic).

Cases: one drawing per case theme (crate, locker, neon box, pyramid chest, snow-capped chest, vine
chest, diving bell, sun orb, safe, crystal reliquary) in the case's colour. The app icon is a chest
bursting with light in the six rarity colours on a rounded plate.
"""
import argparse
import hashlib
import json
import math
import os
import pathlib
import sys
from multiprocessing import Pool

import numpy as np
from PIL import Image, ImageDraw
from scipy import ndimage

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
SEED = 20261222
SS = 4                 # supersampling factor
OUT = 256              # icon size
S = OUT * SS           # working size

# ----------------------------------------------------------------------------------------------
# small helpers


def rng_for(*names):
    digest = hashlib.sha256(("|".join([str(SEED)] + list(names))).encode()).digest()
    return np.random.default_rng(int.from_bytes(digest[:8], "little"))


def hexrgb(h):
    h = h.lstrip("#")
    return np.array([int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)], dtype=np.float32)


def mix(a, b, t):
    return a * (1 - t) + b * t


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0, 1)
    return t * t * (3 - 2 * t)


def ramp(t, cols):
    """Maps t in 0..1 through the colours cols (list of rgb arrays) piecewise linearly."""
    cols = np.asarray(cols, dtype=np.float32)
    n = len(cols) - 1
    t = np.clip(t, 0, 1) * n
    i = np.clip(np.floor(t).astype(np.int32), 0, n - 1)
    f = (t - i)[..., None]
    return cols[i] * (1 - f) + cols[i + 1] * f


def luminance(rgb):
    return rgb[..., 0] * 0.299 + rgb[..., 1] * 0.587 + rgb[..., 2] * 0.114


def blur(a, sigma):
    return ndimage.gaussian_filter(a, sigma, mode="nearest")


YY, XX = np.mgrid[0:S, 0:S].astype(np.float32) / S   # 0..1 coordinates of the working canvas


def vnoise(rng, cells, size=S, aspect=(1, 1)):
    """Smooth value noise in 0..1 with about `cells` features across the canvas."""
    cy = max(2, int(cells * aspect[0]))
    cx = max(2, int(cells * aspect[1]))
    g = rng.random((cy + 1, cx + 1)).astype(np.float32)
    img = Image.fromarray(g, "F").resize((size, size), Image.BICUBIC)
    return np.clip(np.asarray(img, dtype=np.float32), 0, 1)


def fbm(rng, cells, octaves=4, gain=0.5, aspect=(1, 1)):
    total = np.zeros((S, S), np.float32)
    amp, norm = 1.0, 0.0
    for o in range(octaves):
        total += amp * vnoise(rng, cells * (2 ** o), aspect=aspect)
        norm += amp
        amp *= gain
    t = total / norm
    lo, hi = np.percentile(t, 1), np.percentile(t, 99)
    return np.clip((t - lo) / (hi - lo + 1e-6), 0, 1)


def rotated(x, y, deg):
    a = math.radians(deg)
    return x * math.cos(a) + y * math.sin(a), -x * math.sin(a) + y * math.cos(a)


def stamp(draw_fn, mode="L", bg=0):
    img = Image.new(mode, (S, S), bg)
    draw_fn(ImageDraw.Draw(img))
    return np.asarray(img, dtype=np.float32) / 255.0


# ----------------------------------------------------------------------------------------------
# vector kit: layers of shapes in 256-pixel coordinates


class Frame:
    """Local coordinates (t along an axis at `deg` degrees from +x, counter-clockwise on screen;
    n across it, positive to the axis's right) mapped to icon pixels."""

    def __init__(self, cx, cy, deg):
        a = math.radians(deg)
        self.c = (cx, cy)
        self.u = (math.cos(a), -math.sin(a))
        self.v = (math.sin(a), math.cos(a))
        self.deg = deg

    def __call__(self, t, n=0.0):
        return (self.c[0] + t * self.u[0] + n * self.v[0], self.c[1] + t * self.u[1] + n * self.v[1])

    def pts(self, tn):
        return [self(t, n) for t, n in tn]


def ribbon(fr, ts, lo, hi):
    """Polygon between n=lo(t) and n=hi(t) over the t values ts."""
    ts = list(ts)
    return [fr(t, lo(t)) for t in ts] + [fr(t, hi(t)) for t in reversed(ts)]


def bez(p0, p1, p2, n=24):
    out = []
    for i in range(n + 1):
        s = i / n
        out.append(((1 - s) ** 2 * p0[0] + 2 * (1 - s) * s * p1[0] + s * s * p2[0],
                    (1 - s) ** 2 * p0[1] + 2 * (1 - s) * s * p1[1] + s * s * p2[1]))
    return out


def bez3(p0, p1, p2, p3, n=32):
    out = []
    for i in range(n + 1):
        s = i / n
        a, b, c, d = (1 - s) ** 3, 3 * (1 - s) ** 2 * s, 3 * (1 - s) * s * s, s ** 3
        out.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                    a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return out


def stroke_poly(path, widths):
    """Polygon around a polyline with a width per point (tapered stroke)."""
    path = np.asarray(path, dtype=np.float64)
    if np.isscalar(widths):
        widths = np.full(len(path), widths, dtype=np.float64)
    widths = np.asarray(widths, dtype=np.float64)
    d = np.gradient(path, axis=0)
    d /= np.linalg.norm(d, axis=1, keepdims=True) + 1e-9
    nrm = np.stack([-d[:, 1], d[:, 0]], axis=1)
    left = path + nrm * (widths[:, None] / 2)
    right = path - nrm * (widths[:, None] / 2)
    return [tuple(p) for p in left] + [tuple(p) for p in right[::-1]]


def ellipse_pts(cx, cy, rx, ry, deg=0.0, a0=0.0, a1=360.0, n=64):
    a = math.radians(deg)
    out = []
    for i in range(n + 1):
        th = math.radians(a0 + (a1 - a0) * i / n)
        x, y = rx * math.cos(th), ry * math.sin(th)
        out.append((cx + x * math.cos(a) + y * math.sin(a), cy - x * math.sin(a) + y * math.cos(a)))
    return out


def star_pts(cx, cy, r_out, r_in, points, rot=-90.0):
    out = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        th = math.radians(rot + 180.0 * i / points)
        out.append((cx + r * math.cos(th), cy + r * math.sin(th)))
    return out


class Layer:
    def __init__(self, mat, **kw):
        self.mat = mat
        self.kw = kw
        self.img = Image.new("L", (S, S), 0)
        self.d = ImageDraw.Draw(self.img)

    @staticmethod
    def _sc(pts):
        return [(x * SS, y * SS) for x, y in pts]

    def poly(self, pts, fill=255):
        self.d.polygon(self._sc(pts), fill=fill)
        return self

    def circle(self, c, r, fill=255):
        x, y = c
        self.d.ellipse([(x - r) * SS, (y - r) * SS, (x + r) * SS, (y + r) * SS], fill=fill)
        return self

    def ring(self, c, r_out, r_in):
        self.circle(c, r_out, 255)
        self.circle(c, r_in, 0)
        return self

    def line(self, pts, w, fill=255, caps=True):
        self.d.line(self._sc(pts), fill=fill, width=max(1, int(round(w * SS))), joint="curve")
        if caps:
            for p in (pts[0], pts[-1]):
                self.circle(p, w / 2, fill)
        return self

    def rect(self, x0, y0, x1, y1, r=0, fill=255):
        if r > 0:
            self.d.rounded_rectangle([x0 * SS, y0 * SS, x1 * SS, y1 * SS], radius=r * SS, fill=fill)
        else:
            self.d.rectangle([x0 * SS, y0 * SS, x1 * SS, y1 * SS], fill=fill)
        return self

    def mask(self):
        return np.asarray(self.img, dtype=np.float32) / 255.0


class Kit:
    def __init__(self):
        self.layers = []
        self.hole = None

    def fit(self, margin=11.0, max_grow=1.12, centre=(127.0, 127.0)):
        """Scales and moves every layer so the drawing fills the icon less a margin."""
        union = np.zeros((S, S), np.float32)
        for layer in self.layers:
            union = np.maximum(union, layer.mask())
        ys, xs = np.nonzero(union > 0.5)
        if len(xs) == 0:
            return
        x0, x1, y0, y1 = xs.min() / SS, (xs.max() + 1) / SS, ys.min() / SS, (ys.max() + 1) / SS
        avail = OUT - 2 * margin
        scale = min(max_grow, avail / (x1 - x0), avail / (y1 - y0))
        bx, by = (x0 + x1) / 2, (y0 + y1) / 2
        # output pixel p maps to input (p - centre) / scale + b, in working pixels
        inv = 1.0 / scale
        coeffs = (inv, 0, (bx - centre[0] * inv) * SS, 0, inv, (by - centre[1] * inv) * SS)
        for layer in self.layers:
            layer.img = layer.img.transform((S, S), Image.AFFINE, coeffs, resample=Image.BICUBIC)
        if self.hole is not None:
            img = Image.fromarray((self.hole * 255).astype(np.uint8), "L")
            self.hole = np.asarray(img.transform((S, S), Image.AFFINE, coeffs, resample=Image.BICUBIC), np.float32) / 255

    def __call__(self, mat="case", **kw):
        layer = Layer(mat, **kw)
        self.layers.append(layer)
        return layer


# ----------------------------------------------------------------------------------------------
# item silhouettes. Each draws into a Kit: materials are "main" (the finish's pattern), "main2"
# (the pattern, darker), "alt" (a dark tone of the finish: poles, stocks), "grip" (wrapped grip),
# "metal" (fittings, coloured by rarity), "dark" (iron), "string", "accent" (a gem or jewel).


def item_cutlass(k):
    fr = Frame(122, 134, 45)
    k("metal").circle(fr(-138, 2), 9)
    k("grip", ang=45).poly(ribbon(fr, np.linspace(-132, -94, 8), lambda t: -8.5, lambda t: 8.5))
    # knuckle bow and shell guard
    bow = [fr(-96, 26)] + [fr(t, 26 + 6 * math.sin(math.pi * (t + 96) / -40)) for t in np.linspace(-100, -130, 8)] + [fr(-136, 8)]
    k("metal").line(bow, 6)
    k("metal").poly(ellipse_pts(*fr(-90, 5), 11, 30, deg=45))
    s = np.linspace(0, 1, 48)
    t = -86 + 228 * s
    c = -28 * s ** 2
    tip = np.clip((s - 0.8) / 0.2, 0, 1)
    spine = c - 9 + tip * 13
    edge = c + 12 + 10 * s - 21 * tip ** 1.6
    pts = [fr(a, b) for a, b in zip(t, spine)] + [fr(a, b) for a, b in zip(t[::-1], edge[::-1])]
    k("main").poly(pts)
    # fuller groove
    k("main2").line([fr(a, b) for a, b in zip(t[4:30], (c - 2)[4:30])], 3.2)


def item_longbow(k):
    fr = Frame(110, 146, -45)    # t along the string (down-right), n toward the bow's back... flipped
    U, D = 120, 60
    us = np.linspace(-U, U, 61)
    vs = D * (1 - (us / U) ** 2) - 10 * np.clip((np.abs(us) - 96) / 24, 0, 1) ** 2
    path = [fr(u, -v) for u, v in zip(us, vs)]
    widths = 8 + 12 * (1 - np.abs(us / U)) ** 1.2
    # string
    k("string").line([fr(-U + 4, -8), fr(U - 4, -8)], 2.4)
    k("main").poly(stroke_poly(path, widths))
    for sgn in (-1, 1):
        k("metal").circle(fr(sgn * (U - 2), -8), 5)
    k("grip", ang=45).poly(ribbon(fr, np.linspace(-18, 18, 6), lambda t: -D - 12, lambda t: -D + 12))
    # arrow across the bow, tip toward the back
    k("alt").line([fr(0, 10), fr(0, -112)], 4.5)
    k("metal").poly([fr(0, -136), fr(-9, -110), fr(0, -114), fr(9, -110)])
    k("main2").poly([fr(0, 2), fr(-9, 16), fr(-9, 2), fr(0, -14)])
    k("main2").poly([fr(0, 2), fr(9, 16), fr(9, 2), fr(0, -14)])


def item_hand_cannon(k):
    fr = Frame(140, 118, 22)
    # stock and grip, curving down behind the breech
    stock = bez3(fr(-30, -10), fr(-80, -14), fr(-96, 20), fr(-118, 64), 20) + \
        bez3(fr(-96, 80), fr(-78, 50), fr(-60, 24), fr(-26, 18), 20)
    k("alt").poly(stock)
    k("metal").line([fr(-44, 18), fr(-50, 42), fr(-70, 40)], 5, caps=False)
    k("dark").circle(fr(-36, 0), 17)
    # barrel with a flared muzzle
    s = np.linspace(0, 1, 40)
    t = -36 + 160 * s
    w = 15 - 2 * s + 14 * np.clip((s - 0.8) / 0.2, 0, 1) ** 1.6
    k("main").poly([fr(a, -b) for a, b in zip(t, w)] + [fr(a, b) for a, b in zip(t[::-1], w[::-1])])
    k("dark").poly(ellipse_pts(*fr(124, 0), 5, 24, deg=22))
    for tb in (-22, 34, 92):
        k("metal").poly(ribbon(fr, [tb - 5, tb + 5], lambda t: -17.5, lambda t: 17.5))
    k("metal").circle(fr(-52, 0), 8)
    k("string").line([fr(-20, -15), fr(-24, -30), fr(-14, -38)], 2.5, caps=False)
    k("accent").circle(fr(-14, -40), 4.5)


def item_warhammer(k):
    fr = Frame(118, 140, 45)
    k("alt").poly(ribbon(fr, [-148, 72], lambda t: -7, lambda t: 7))
    k("grip", ang=45).poly(ribbon(fr, np.linspace(-150, -92, 6), lambda t: -8.5, lambda t: 8.5))
    k("metal").circle(fr(-152, 0), 9)
    # head: a block on the right, a curved spike on the left
    k("main").poly(ribbon(fr, [44, 110], lambda t: 6, lambda t: 54))
    k("main2").poly(ribbon(fr, [40, 114], lambda t: 48, lambda t: 58))
    k("main").poly(bez(fr(48, -6), fr(56, -40), fr(30, -70), 16) + bez(fr(30, -70), fr(82, -44), fr(104, -6), 16))
    k("metal").poly(ribbon(fr, [36, 118], lambda t: -12, lambda t: 12))
    k("main").poly([fr(116, -8), fr(140, 0), fr(116, 8)])
    for tb in (52, 100):
        k("dark").circle(fr(tb, 0), 4)


def item_crossbow(k):
    fr = Frame(132, 124, 45)
    # stock
    stock = [fr(-146, -16), fr(-104, -13), fr(-70, -10), fr(96, -9), fr(104, 0), fr(96, 9), fr(-70, 10),
             fr(-100, 20), fr(-146, 22)]
    k("main").poly(stock)
    k("metal").line([fr(-60, 10), fr(-64, 26), fr(-80, 26)], 4.5, caps=False)
    # prod across the front
    vs = np.linspace(-104, 104, 41)
    path = [fr(66 - 30 * (v / 104) ** 2, v) for v in vs]
    widths = 6 + 9 * (1 - np.abs(vs / 104))
    k("string").line([fr(38, -101), fr(-18, 0), fr(38, 101)], 2.4, caps=False)
    k("main2").poly(stroke_poly(path, widths))
    k("metal").circle(fr(38, -102), 5).circle(fr(38, 102), 5)
    k("metal").poly(ribbon(fr, [56, 78], lambda t: -13, lambda t: 13))
    # bolt
    k("dark").line([fr(-18, 0), fr(112, 0)], 4)
    k("metal").poly([fr(132, 0), fr(110, -7), fr(110, 7)])
    k("metal").ring(fr(112, 0), 14, 9)


def item_glaive(k):
    fr = Frame(126, 132, 58)
    k("alt").poly(ribbon(fr, [-150, 40], lambda t: -6, lambda t: 6))
    k("metal").poly(ribbon(fr, [-156, -140], lambda t: -7.5, lambda t: 7.5))
    k("grip", ang=58).poly(ribbon(fr, np.linspace(-60, -20, 5), lambda t: -7.5, lambda t: 7.5))
    s = np.linspace(0, 1, 40)
    t = 30 + 126 * s
    spine = -7 - 8 * s ** 2
    edge = -7 + 46 * np.sin(np.pi * np.clip(s * 0.92, 0, 1)) ** 0.75 * (1 - 0.35 * s) - 8 * s ** 2
    k("main").poly([fr(a, b) for a, b in zip(t, spine)] + [fr(a, b) for a, b in zip(t[::-1], edge[::-1])])
    # back spike
    k("main").poly([fr(50, -6), fr(56, -34), fr(72, -6)])
    k("metal").poly(ribbon(fr, [24, 44], lambda t: -9, lambda t: 9))
    k("dark").circle(fr(34, 0), 3.5)


def item_shortblade(k):
    fr = Frame(128, 128, 45)
    k("metal").poly(star_pts(*fr(-112, 0), 15, 8, 4, rot=-45))
    k("grip", ang=45).poly(ribbon(fr, np.linspace(-104, -50, 6), lambda t: -9.5, lambda t: 9.5))
    s = np.linspace(0, 1, 48)
    t = -40 + 162 * s
    w = (15 + 14 * np.sin(np.pi * np.clip(s / 0.75, 0, 1) * 0.5) ** 2 * (1 - s)) * (1 - s ** 3) + 0.5
    w = np.where(s < 0.4, 15 + (np.max(w) - 15) * np.sin(np.pi * s / 0.8), w)
    k("main").poly([fr(a, -b) for a, b in zip(t, w)] + [fr(a, b) for a, b in zip(t[::-1], w[::-1])])
    k("main2").poly([fr(a, -b * 0.18) for a, b in zip(t[:-4], w[:-4])] + [fr(a, b * 0.18) for a, b in zip(t[:-4][::-1], w[:-4][::-1])])
    # cross guard with curled ends
    k("metal").poly(stroke_poly([fr(-44, -40), fr(-40, -20), fr(-44, 0), fr(-40, 20), fr(-44, 40)], [7, 11, 12, 11, 7]))
    k("metal").circle(fr(-46, -40), 6).circle(fr(-46, 40), 6)


def item_boomerang(k):
    path = bez3((40, 206), (64, 120), (96, 66), (124, 56), 30)[:-1] + bez3((124, 56), (156, 46), (200, 110), (222, 168), 30)
    rot = math.radians(-18)
    path = [(128 + (x - 128) * math.cos(rot) - (y - 132) * math.sin(rot), 132 + (x - 128) * math.sin(rot) + (y - 132) * math.cos(rot)) for x, y in path]
    n = len(path)
    widths = [36 - 10 * abs(i - n / 2) / (n / 2) for i in range(n)]
    k("main").poly(stroke_poly(path, widths))
    k("main").circle(path[0], widths[0] / 2).circle(path[-1], widths[-1] / 2)
    # painted bands near the tips
    for idx in (8, n - 9):
        p, q = path[idx - 2], path[idx + 2]
        k("main2").line([p, q], widths[idx] + 0.5, caps=False)
    k("accent").circle(path[n // 2], 7)


def item_trident(k):
    fr = Frame(124, 136, 66)
    k("alt").poly(ribbon(fr, [-148, 56], lambda t: -5.5, lambda t: 5.5))
    k("metal").poly(ribbon(fr, [-152, -138], lambda t: -7, lambda t: 7))
    k("grip", ang=66).poly(ribbon(fr, np.linspace(-80, -40, 5), lambda t: -7, lambda t: 7))
    head = k("main")
    head.line([fr(110, -42), fr(76, -42), fr(54, -22), fr(52, 0), fr(54, 22), fr(76, 42), fr(110, 42)], 13, caps=False)
    head.line([fr(50, 0), fr(128, 0)], 13, caps=False)
    for n0, top in ((-42, 112), (0, 130), (42, 112)):
        head.poly([fr(top + 28, n0), fr(top - 6, n0 - 15), fr(top + 1, n0 - 5), fr(top - 4, n0),
                   fr(top + 1, n0 + 5), fr(top - 6, n0 + 15)])
    k("metal").poly(ribbon(fr, [44, 60], lambda t: -9, lambda t: 9))


def item_scythe(k):
    snath = bez3((176, 240), (166, 170), (184, 100), (160, 30), 30)
    k("alt").poly(stroke_poly(snath, 11))
    k("grip", ang=80).line([(170, 150), (196, 134)], 9)
    k("grip", ang=80).poly(stroke_poly(snath[2:8], 14))
    outer = bez3((168, 22), (120, 0), (52, 14), (18, 96), 30)
    inner = bez3((18, 96), (56, 50), (110, 38), (158, 54), 30)
    k("main").poly(outer + inner)
    k("metal").poly(stroke_poly(bez((150, 56), (160, 40), (164, 22), 8), 16))
    k("dark").circle((160, 38), 3.5)


def item_slingshot(k):
    fr = Frame(128, 128, 80)
    k("grip", ang=80).poly(stroke_poly([fr(-116, 0), fr(-70, 0), fr(-30, 0)], [24, 22, 22]))
    k("metal").circle(fr(-118, 0), 12)
    arm_l = bez(fr(-34, 0), fr(30, -10), fr(92, -52), 20)
    arm_r = bez(fr(-34, 0), fr(30, 10), fr(92, 52), 20)
    k("main").poly(stroke_poly(arm_l, np.linspace(24, 16, 21)))
    k("main").poly(stroke_poly(arm_r, np.linspace(24, 16, 21)))
    k("main").circle(fr(-28, 0), 14)
    k("metal").circle(arm_l[-1], 10).circle(arm_r[-1], 10)
    k("string", col="#b8442e").line([fr(90, -52), fr(20, -12), fr(10, -4)], 4.5)
    k("string", col="#b8442e").line([fr(90, 52), fr(20, 12), fr(10, 4)], 4.5)
    k("alt").poly(ellipse_pts(*fr(12, 0), 9, 16, deg=80))
    k("dark").circle(fr(8, 0), 8)


def item_mace(k):
    fr = Frame(118, 140, 45)
    k("alt").poly(ribbon(fr, [-140, 60], lambda t: -7, lambda t: 7))
    k("grip", ang=45).poly(ribbon(fr, np.linspace(-144, -84, 6), lambda t: -8.5, lambda t: 8.5))
    k("metal").circle(fr(-148, 0), 10)
    k("metal").poly(ribbon(fr, [40, 60], lambda t: -11, lambda t: 11))
    k("dark").poly(ellipse_pts(*fr(92, 0), 40, 20, deg=45))
    for i, t0 in enumerate((62, 88, 114)):
        for sgn in (-1, 1):
            k("main" if i != 1 else "main2").poly([fr(t0 - 14, sgn * 10), fr(t0 + 4, sgn * 46), fr(t0 + 14, sgn * 10)])
    k("main").poly([fr(116, -14), fr(150, 0), fr(116, 14)])
    k("main2").poly([fr(64, -9), fr(126, -3), fr(126, 3), fr(64, 9)])


def item_halberd(k):
    fr = Frame(120, 134, 64)
    k("alt").poly(ribbon(fr, [-150, 128], lambda t: -5.5, lambda t: 5.5))
    k("metal").poly(ribbon(fr, [-154, -140], lambda t: -7, lambda t: 7))
    k("grip", ang=64).poly(ribbon(fr, np.linspace(-70, -30, 5), lambda t: -7, lambda t: 7))
    # spear point
    k("main").poly([fr(112, -8), fr(158, 0), fr(112, 8), fr(104, 0)])
    # axe blade on the right
    outer = bez3(fr(106, 6), fr(122, 40), fr(112, 60), fr(96, 66), 20) + bez3(fr(96, 66), fr(80, 50), fr(52, 52), fr(34, 66), 20)
    inner = bez(fr(34, 66), fr(40, 30), fr(48, 6), 16)
    k("main").poly(outer + inner)
    # back hook
    k("main").poly(bez(fr(80, -5), fr(84, -30), fr(60, -52), 12) + bez(fr(60, -52), fr(88, -36), fr(100, -5), 12))
    k("metal").poly(ribbon(fr, [44, 112], lambda t: -8, lambda t: 8))
    for tb in (56, 100):
        k("dark").circle(fr(tb, 0), 3.2)


def item_sabre(k):
    fr = Frame(118, 136, 48)
    k("metal").poly(ellipse_pts(*fr(-140, 0), 7, 9, deg=48))
    s0 = np.linspace(0, 1, 10)
    k("grip", ang=48).poly([fr(-134 + 46 * a, -6 - 2 * a) for a in s0] + [fr(-134 + 46 * a, 6 + 1 * a) for a in s0[::-1]])
    k("metal").line([fr(-86, 22)] + [fr(-86 - 48 * a, 22 + 10 * math.sin(math.pi * a)) for a in np.linspace(0, 1, 10)] + [fr(-136, 6)], 4.5)
    k("metal").poly(stroke_poly([fr(-84, -22), fr(-86, 0), fr(-84, 22)], [6, 9, 7]))
    k("metal").circle(fr(-83, -22), 5)
    s = np.linspace(0, 1, 56)
    t = -82 + 238 * s
    c = -48 * s ** 2
    tip = np.clip((s - 0.86) / 0.14, 0, 1)
    spine = c - 7 + 6 * tip ** 2
    edge = c + 11 - 12 * tip ** 1.3
    k("main").poly([fr(a, b) for a, b in zip(t, spine)] + [fr(a, b) for a, b in zip(t[::-1], edge[::-1])])


def item_javelin(k):
    fr = Frame(126, 132, 36)
    k("alt").poly(ribbon(fr, [-150, 92], lambda t: -5.5, lambda t: 5.5))
    k("grip", ang=36).poly(ribbon(fr, np.linspace(-42, -2, 5), lambda t: -7.5, lambda t: 7.5))
    s = np.linspace(0, 1, 40)
    t = 84 + 80 * s
    w = 21 * np.sin(np.pi * np.clip(s / 0.6, 0, 1) * 0.5) * (1 - s) ** 0.6 + 3.5 * (1 - s)
    k("main").poly([fr(a, -b) for a, b in zip(t, w)] + [fr(a, b) for a, b in zip(t[::-1], w[::-1])])
    k("main2").poly([fr(90, -1.5), fr(150, 0), fr(90, 1.5)])
    k("metal").poly(ribbon(fr, [78, 92], lambda t: -6.5, lambda t: 6.5))
    # tail fins
    for sgn in (-1, 1):
        k("main").poly([fr(-150, 0), fr(-156, sgn * 16), fr(-126, sgn * 4), fr(-120, 0)])
    k("metal").poly(ribbon(fr, [-124, -116], lambda t: -6, lambda t: 6))


def item_flail(k):
    fr = Frame(70, 190, 52)
    k("alt").poly(ribbon(fr, [-40, 46], lambda t: -7.5, lambda t: 7.5))
    k("grip", ang=52).poly(ribbon(fr, np.linspace(-46, 6, 6), lambda t: -9, lambda t: 9))
    k("metal").circle(fr(-48, 0), 10)
    k("metal").poly(ribbon(fr, [40, 54], lambda t: -9.5, lambda t: 9.5))
    k("metal").ring(fr(60, 0), 6, 3)
    chain = bez((106, 136), (136, 100), (150, 112), 5)
    ch = k("dark")
    for i, p in enumerate(chain[1:]):
        q = chain[i]
        ang = math.degrees(math.atan2(-(p[1] - q[1]), p[0] - q[0]))
        pts_o = ellipse_pts((p[0] + q[0]) / 2, (p[1] + q[1]) / 2, 12, 7 if i % 2 == 0 else 4, deg=ang, n=32)
        pts_i = ellipse_pts((p[0] + q[0]) / 2, (p[1] + q[1]) / 2, 7, 3 if i % 2 == 0 else 1, deg=ang, n=32)
        ch.poly(pts_o)
        ch.poly(pts_i, fill=0)
    cx, cy = 178, 104
    k("metal").poly(star_pts(cx, cy, 56, 28, 12, rot=-75))
    k("main").circle((cx, cy), 36)


def item_rapier(k):
    fr = Frame(128, 128, 45)
    k("metal").circle(fr(-140, 0), 9)
    k("grip", ang=135).poly(ribbon(fr, np.linspace(-132, -84, 6), lambda t: -6, lambda t: 6))
    # swept hilt
    k("metal").line([fr(-84, 18), fr(-100, 26), fr(-122, 18), fr(-134, 6)], 4)
    k("metal").line([fr(-84, -18), fr(-100, -26), fr(-122, -18), fr(-134, -6)], 4)
    k("metal").poly(stroke_poly([fr(-76, -52), fr(-78, -20), fr(-78, 20), fr(-76, 52)], [6, 8, 8, 6]))
    k("metal").circle(fr(-75, -54), 6).circle(fr(-75, 54), 6)
    k("main").poly(ellipse_pts(*fr(-68, 0), 18, 40, deg=45, a0=-90, a1=90, n=40))
    s = np.linspace(0, 1, 40)
    t = -60 + 216 * s
    w = 7.0 * (1 - s) ** 0.8 + 0.6
    k("main2").poly([fr(a, -b) for a, b in zip(t, w)] + [fr(a, b) for a, b in zip(t[::-1], w[::-1])])
    k("main").poly([fr(a, -b * 0.45) for a, b in zip(t[:-2], w[:-2])] + [fr(a, b * 0.45) for a, b in zip(t[:-2][::-1], w[:-2][::-1])])


def item_war_fan(k):
    cx, cy = 128, 196
    R, r0 = 122, 30
    a0, a1 = 14, 166
    nseg = 10
    angles = np.linspace(a0, a1, nseg + 1)
    for i in range(nseg):
        pts = [(cx + r0 * math.cos(math.radians(a)), cy - r0 * math.sin(math.radians(a))) for a in np.linspace(angles[i], angles[i + 1], 6)]
        mid = (angles[i] + angles[i + 1]) / 2
        outer = [(cx + R * math.cos(math.radians(angles[i + 1])), cy - R * math.sin(math.radians(angles[i + 1]))),
                 (cx + (R - 10) * math.cos(math.radians(mid)), cy - (R - 10) * math.sin(math.radians(mid))),
                 (cx + R * math.cos(math.radians(angles[i])), cy - R * math.sin(math.radians(angles[i])))]
        k("main" if i % 2 == 0 else "main2").poly(pts + outer)
    ribs = k("dark")
    for i, a in enumerate(angles):
        th = math.radians(a)
        w = 7 if i in (0, nseg) else 3.2
        ribs.line([(cx + 12 * math.cos(th), cy - 12 * math.sin(th)), (cx + (R - 2) * math.cos(th), cy - (R - 2) * math.sin(th))], w, caps=False)
    tips = k("metal")
    for a in angles:
        th = math.radians(a)
        px, py = math.cos(th), -math.sin(th)
        qx, qy = -py, px
        b = R - 6
        tips.poly([(cx + b * px + 5 * qx, cy + b * py + 5 * qy), (cx + (R + 14) * px, cy + (R + 14) * py),
                   (cx + b * px - 5 * qx, cy + b * py - 5 * qy)])
    k("metal").circle((cx, cy), 13)
    k("dark").circle((cx, cy), 5)
    k("grip", ang=90).poly([(cx - 12, cy + 4), (cx + 12, cy + 4), (cx + 8, cy + 40), (cx - 8, cy + 40)])


def item_chakram(k):
    c = (128, 128)
    outer = []
    n = 10
    for i in range(n):
        for j in range(8):
            a = 2 * math.pi * (i + j / 8) / n
            r = 96 + 18 * (j / 7) ** 2 if j < 8 else 96
            outer.append((c[0] + r * math.cos(a), c[1] + r * math.sin(a)))
    k("main").poly(outer)
    inner = k("metal")
    inner.ring(c, 66, 56)
    grip = k("grip", ang=0)
    grip.poly([(c[0] + r * math.cos(math.radians(a)), c[1] + r * math.sin(math.radians(a))) for a in np.linspace(-30, 30, 12) for r in [99]] +
              [(c[0] + 63 * math.cos(math.radians(a)), c[1] + 63 * math.sin(math.radians(a))) for a in np.linspace(30, -30, 12)])
    # hole
    hole = Layer("none")
    hole.circle(c, 56)
    k.hole = hole.mask()
    k("main2").ring(c, 82, 76)


def item_blowpipe(k):
    fr = Frame(128, 128, 32)
    k("main").poly(ribbon(fr, [-140, 148], lambda t: -11, lambda t: 11))
    k("metal").poly(ribbon(fr, [-154, -136], lambda t: -14, lambda t: 14))
    k("dark").circle(fr(-154, 0), 7)
    for tb in (-76, 4, 84):
        k("metal").poly(ribbon(fr, [tb - 5, tb + 5], lambda t: -12.5, lambda t: 12.5))
    k("metal").poly(ribbon(fr, [142, 154], lambda t: -13, lambda t: 13))
    k("grip", ang=32).poly(ribbon(fr, np.linspace(-122, -90, 5), lambda t: -12, lambda t: 12))
    # a dart beside the pipe
    k("metal").line([fr(-40, 40), fr(64, 40)], 3)
    k("metal").poly([fr(82, 40), fr(62, 35), fr(62, 45)])
    k("main2").poly([fr(-58, 40), fr(-28, 30), fr(-20, 40), fr(-28, 50)])


ITEMS = {
    "Cutlass": item_cutlass, "Longbow": item_longbow, "Hand Cannon": item_hand_cannon,
    "Warhammer": item_warhammer, "Crossbow": item_crossbow, "Glaive": item_glaive,
    "Shortblade": item_shortblade, "Boomerang": item_boomerang, "Trident": item_trident,
    "Scythe": item_scythe, "Slingshot": item_slingshot, "Mace": item_mace, "Halberd": item_halberd,
    "Sabre": item_sabre, "Javelin": item_javelin, "Flail": item_flail, "Rapier": item_rapier,
    "War Fan": item_war_fan, "Chakram": item_chakram, "Blowpipe": item_blowpipe,
}


# ----------------------------------------------------------------------------------------------
# rendering

LIGHT = np.array([-0.55, -0.83], np.float32)   # toward the light: up and to the left
OUTLINE = np.array([0.04, 0.04, 0.07], np.float32)
HALO = np.array([0.80, 0.84, 0.92], np.float32)      # a faint light line outside the outline


def bevel(mask, width=14.0, strength=0.5):
    """Returns (shade in -1..1, distance inside) for a layer mask."""
    inside = mask > 0.5
    d = ndimage.distance_transform_edt(inside).astype(np.float32)
    h = smoothstep(0, width, d)
    h = blur(h, 1.5)
    gy, gx = np.gradient(h)
    shade = -(gx * LIGHT[0] + gy * LIGHT[1]) * width * strength
    return np.clip(shade, -1, 1), d


def apply_shade(rgb, shade, amount=0.45):
    s = shade[..., None] * amount
    return np.where(s > 0, rgb + (1 - rgb) * s, rgb * (1 + s))


def metal_fill(col, sheen=0.25):
    """A metal tone with a soft diagonal sheen band."""
    base = np.broadcast_to(col, (S, S, 3)).astype(np.float32)
    band = np.exp(-((XX - YY + 0.15) * 4.0) ** 2)[..., None]
    shade = (1.0 - 0.22 * YY)[..., None]
    return np.clip(base * shade + band * sheen * (1 - base), 0, 1)


def wrap_fill(c1, c2, deg, period=12.0):
    a = math.radians(deg + 65)
    t = (XX * math.cos(a) - YY * math.sin(a)) * OUT
    w = 0.5 + 0.5 * np.sin(2 * math.pi * t / period)
    band = smoothstep(0.35, 0.65, w)[..., None]
    return mix(np.asarray(c2, np.float32), np.asarray(c1, np.float32), band)


def over(dst_rgb, dst_a, src_rgb, src_a):
    """Straight-alpha 'over' with float arrays."""
    a = src_a + dst_a * (1 - src_a)
    rgb = (src_rgb * src_a[..., None] + dst_rgb * (dst_a * (1 - src_a))[..., None]) / np.maximum(a, 1e-6)[..., None]
    return rgb, a


def reduce_rgba(rgb, a):
    """4x box reduction on premultiplied colour; returns an RGBA PIL image."""
    pm = np.concatenate([rgb * a[..., None], a[..., None]], axis=2)
    pm = pm.reshape(OUT, SS, OUT, SS, 4).mean(axis=(1, 3))
    alpha = pm[..., 3:4]
    col = np.where(alpha > 1e-5, pm[..., :3] / np.maximum(alpha, 1e-5), 0)
    out = np.concatenate([col, alpha], axis=2)
    return Image.fromarray(np.clip(out * 255 + 0.5, 0, 255).astype(np.uint8), "RGBA")


def finish_layers(rgb, a, glow_col=None, glow_amount=0.0, outline_px=2.4, shadow=0.55):
    """Adds the glow, drop shadow and outline under an item whose colour/alpha are given."""
    inside = a > 0.5
    dist = ndimage.distance_transform_edt(~inside).astype(np.float32)
    rim = np.clip(outline_px * SS + 0.5 - dist, 0, 1)
    rim = np.maximum(rim, a)
    out_rgb = np.zeros((S, S, 3), np.float32)
    out_a = np.zeros((S, S), np.float32)
    if glow_col is not None and glow_amount > 0:
        g = np.clip(blur(rim, 9 * SS) * 1.6, 0, 1) * glow_amount
        out_rgb, out_a = over(out_rgb, out_a, np.broadcast_to(glow_col, (S, S, 3)), g)
    sh = np.roll(np.roll(blur(rim, 2.5 * SS), int(1.5 * SS), axis=0), int(1.0 * SS), axis=1) * shadow
    out_rgb, out_a = over(out_rgb, out_a, np.zeros((S, S, 3), np.float32), sh)
    halo = np.clip((outline_px + 1.3) * SS + 0.5 - dist, 0, 1)
    out_rgb, out_a = over(out_rgb, out_a, np.broadcast_to(HALO, (S, S, 3)), halo * 0.45)
    out_rgb, out_a = over(out_rgb, out_a, np.broadcast_to(OUTLINE, (S, S, 3)), rim * 0.96)
    out_rgb, out_a = over(out_rgb, out_a, rgb, a)
    return out_rgb, out_a


def sparkle_layer(points, col=(1, 1, 1)):
    """Four-pointed glints at the given (x, y, size) in icon pixels."""
    m = np.zeros((S, S), np.float32)
    for x, y, r in points:
        x, y, r = x * SS, y * SS, r * SS
        dx, dy = np.abs(XX * S - x), np.abs(YY * S - y)
        box = (dx < r) & (dy < r)
        if not box.any():
            continue
        arm = np.maximum(np.clip(1 - dx / r, 0, 1) * np.clip(1 - dy / (0.09 * r), 0, 1),
                         np.clip(1 - dy / r, 0, 1) * np.clip(1 - dx / (0.09 * r), 0, 1))
        core = np.clip(1 - np.hypot(dx, dy) / (0.28 * r), 0, 1)
        m = np.maximum(m, np.maximum(arm, core))
    return np.broadcast_to(np.asarray(col, np.float32), (S, S, 3)), np.clip(m, 0, 1)


STEEL = {0: "#9aa3ad", 1: "#9aa3ad", 2: "#a9b4c2", 3: "#d4dae3", 4: "#f2c14e", 5: "#f6c95a"}


def render_item(item, pattern, pal, rarity, rarity_col, rng):
    k = Kit()
    ITEMS[item](k)
    k.fit()
    pal = [hexrgb(c) if isinstance(c, str) else c for c in pal]
    lum = [float(luminance(c)) for c in pal]
    dark_tone = pal[int(np.argmin(lum))]
    sat = [float(np.max(c) - np.min(c)) for c in pal]
    accent_tone = pal[int(np.argmax(sat))]
    alt_base = mix(dark_tone, np.array([0.24, 0.16, 0.11], np.float32), 0.45) * 0.95
    metal = hexrgb(STEEL[rarity])

    rgb = np.zeros((S, S, 3), np.float32)
    a = np.zeros((S, S), np.float32)
    for layer in k.layers:
        m = layer.mask()
        if k.hole is not None:
            m = m * (1 - k.hole)
        if m.max() <= 0:
            continue
        mat = layer.mat
        if mat == "main":
            fill, amt = pattern, 0.5
        elif mat == "main2":
            fill, amt = pattern * 0.66 + dark_tone * 0.08, 0.5
        elif mat == "alt":
            fill, amt = mix(pattern, alt_base, 0.66), 0.45
        elif mat == "grip":
            fill, amt = wrap_fill(np.clip(alt_base * 1.5 + 0.05, 0, 1), alt_base * 0.6, layer.kw.get("ang", 45)), 0.45
        elif mat == "metal":
            fill, amt = metal_fill(metal), 0.6
        elif mat == "dark":
            fill, amt = metal_fill(mix(np.array([0.17, 0.18, 0.21], np.float32), dark_tone, 0.3), 0.15), 0.5
        elif mat == "string":
            col = hexrgb(layer.kw["col"]) if "col" in layer.kw else np.array([0.90, 0.86, 0.76], np.float32)
            fill, amt = np.broadcast_to(col, (S, S, 3)), 0.2
        elif mat == "accent":
            fill, amt = metal_fill(np.clip(accent_tone * 1.1 + 0.05, 0, 1), 0.5), 0.7
        else:
            continue
        shade, d = bevel(m)
        col = apply_shade(fill, shade, amt)
        edge = mix(0.42, 1.0, smoothstep(1.5, 4.5, d))[..., None]
        col = col * edge
        rgb, a = over(rgb, a, col, m)
    rgb = np.clip(rgb * (1.06 - 0.12 * YY)[..., None], 0, 1)
    glow = 0.0
    if rarity >= 5:
        glow = 0.55
    rgb, a_full = finish_layers(rgb, a, glow_col=rarity_col, glow_amount=glow)
    if rarity >= 4:
        ys, xs = np.nonzero(a[::8, ::8] > 0.99)
        if len(xs):
            pts = []
            order = np.argsort(-(xs - ys))   # toward the upper right first
            picks = [order[int(len(order) * f)] for f in rng.uniform(0.0, 0.35, 3 if rarity >= 5 else 2)]
            for i, p in enumerate(picks):
                pts.append((xs[p] * 8 / SS, ys[p] * 8 / SS, 13 - 3 * i))
            srgb, sa = sparkle_layer(pts)
            rgb, a_full = over(rgb, a_full, srgb, sa * 0.95)
    return reduce_rgba(rgb, a_full)


# ----------------------------------------------------------------------------------------------
# patterns: each returns an (S, S, 3) float image in 0..1, from a seeded generator and a palette


def aniso(rng, deg, n_across, n_along, octaves=3, gain=0.55):
    """Noise stretched along the direction deg: streaks."""
    u, v = rotated(XX - 0.5, YY - 0.5, deg)
    total = np.zeros((S, S), np.float32)
    amp, norm = 1.0, 0.0
    for o in range(octaves):
        na, nb = n_across * 2 ** o, n_along * 2 ** o
        g = rng.random((int(na) + 6, int(nb) + 6)).astype(np.float32)
        cv = (v + 0.75) / 1.5 * na + 2
        cu = (u + 0.75) / 1.5 * nb + 2
        total += amp * ndimage.map_coordinates(g, [cv, cu], order=1, mode="nearest")
        norm += amp
        amp *= gain
    t = total / norm
    lo, hi = np.percentile(t, 1), np.percentile(t, 99)
    return np.clip((t - lo) / (hi - lo + 1e-6), 0, 1)


def warp(field, rng, amount, cells=3):
    if amount == 0:
        return field
    w1 = fbm(rng, cells, 3) - 0.5
    w2 = fbm(rng, cells, 3) - 0.5
    return ndimage.map_coordinates(field, [(YY + amount * w1) * S, (XX + amount * w2) * S], order=1, mode="reflect")


def c8(c):
    return tuple(int(np.clip(x, 0, 1) * 255 + 0.5) for x in c)


def g_noise(rng, cols, cells=4, octaves=4, warp_amt=0.0, sharp=1.0, aspect=(1, 1)):
    n = fbm(rng, cells, octaves, aspect=aspect)
    n = warp(n, rng, warp_amt)
    if sharp != 1.0:
        n = smoothstep(0.5 - 0.5 / sharp, 0.5 + 0.5 / sharp, n)
    return ramp(n, cols)


def g_streaks(rng, cols, angle=0, across=90, along=3, glow=0.0, sharp=1.0, base=None):
    n = aniso(rng, angle, across, along)
    if sharp != 1.0:
        n = smoothstep(0.5 - 0.5 / sharp, 0.5 + 0.5 / sharp, n)
    out = ramp(n, cols)
    if glow:
        hot = smoothstep(0.7, 1.0, n)
        out = np.clip(out + glow * blur(hot, 10)[..., None] * cols[-1], 0, 1)
    return out


def scratches(rng, img, n=40, col=(1, 1, 1), alpha=0.25, width=2):
    def fn(d):
        for _ in range(n):
            x, y = rng.uniform(0, S, 2)
            a = rng.uniform(0, math.pi)
            L = rng.uniform(40, 220)
            d.line([(x, y), (x + L * math.cos(a), y + L * math.sin(a))], fill=255, width=width)
    m = stamp(fn)
    return mix(img, np.asarray(col, np.float32), (m * alpha)[..., None])


def g_brushed(rng, cols, angle=0, scratch=60):
    img = g_streaks(rng, cols, angle, across=160, along=4)
    img = img * (0.85 + 0.3 * fbm(rng, 3, 3))[..., None]
    return scratches(rng, np.clip(img, 0, 1), scratch, cols[-1], 0.35)


def g_waves(rng, cols, angle=0, freq=6.0, amp=1.2, wfreq=1.5, noise=0.6, shape="sine", lines=0.0, bg=None):
    u, v = rotated(XX - 0.5, YY - 0.5, angle)
    n = fbm(rng, 3, 3)
    phase = v * freq + amp * np.sin(u * wfreq * 2 * math.pi + rng.uniform(0, 6.28)) / (2 * math.pi) * 2 + noise * (n - 0.5)
    f = phase - np.floor(phase)
    if shape == "sine":
        val = 0.5 + 0.5 * np.sin(2 * math.pi * phase)
    elif shape == "dune":   # long gentle slope, sharp crest
        val = np.where(f < 0.8, f / 0.8, 1 - (f - 0.8) / 0.2) ** 1.2
    else:                   # index into bands
        val = (np.floor(phase) % len(cols)) / max(1, len(cols) - 1)
        return ramp(val, cols)
    if lines:
        core = np.exp(-((f - 0.5) / lines) ** 2)
        back = ramp(n * 0.5, bg) if bg is not None else np.broadcast_to(cols[0], (S, S, 3))
        glow = np.clip(blur(core, 8) * 1.3, 0, 1)
        out = back + glow[..., None] * cols[1] + core[..., None] * cols[-1]
        return np.clip(out, 0, 1)
    return ramp(val, cols)


def g_stripes(rng, cols, angle=45, width=40, glow=False, zigzag=0.0, zfreq=8.0, rough=0.0, bg=None, widths=None):
    u, v = rotated(XX - 0.5, YY - 0.5, angle)
    if zigzag:
        tri = np.abs((u * zfreq) - np.floor(u * zfreq) - 0.5)
        v = v + zigzag * tri
    if rough:
        v = v + rough * (fbm(rng, 20, 3) - 0.5) * 0.02
    x = v * S
    if not glow:
        if widths:
            period = sum(widths)
            pos = np.mod(x, period)
            idx = np.zeros((S, S), np.int32)
            acc = 0
            for i, w in enumerate(widths):
                idx = np.where((pos >= acc) & (pos < acc + w), i, idx)
                acc += w
            return np.asarray(cols, np.float32)[idx % len(cols)]
        idx = np.floor(x / width).astype(np.int32) % len(cols)
        return np.asarray(cols, np.float32)[idx]
    # glowing tubes on a dark ground: cols[0] ground, then the tube colours
    period = width
    k = np.floor(x / period).astype(np.int32)
    d = np.abs(x - (k + 0.5) * period)
    tubes = np.asarray(cols[1:], np.float32)
    tc = tubes[k % len(tubes)]
    core = smoothstep(period * 0.12, period * 0.06, d)
    halo = np.exp(-d / (period * 0.16))
    back = ramp(fbm(rng, 3, 3) * 0.6, bg) if bg is not None else np.broadcast_to(cols[0], (S, S, 3))
    out = back * (1 - halo[..., None] * 0.6) + tc * halo[..., None] * 0.9
    out = mix(out, np.clip(tc * 0.4 + 0.75, 0, 1), core[..., None])
    return np.clip(out, 0, 1)


def g_grid(rng, cols, spacing=90, angle=0, perspective=False):
    if perspective:
        hz = 0.42
        sky = ramp(np.clip(YY / hz, 0, 1), [cols[0], cols[3], cols[1], cols[2]])
        # striped sun
        r = np.hypot(XX - 0.5, (YY - hz) * 1.0)
        sun = (r < 0.26) & (YY < hz)
        cut = (np.sin(YY * 90) > (0.9 - (hz - YY) * 4)) & (YY > hz - 0.16)
        sky = np.where((sun & ~cut)[..., None], ramp((YY - (hz - 0.26)) / 0.26, [cols[2], cols[1]]), sky)
        z = 0.08 / np.maximum(YY - hz, 1e-3)
        gx = (XX - 0.5) * z * 14
        gz = z * 6
        fx = np.abs(gx - np.round(gx))
        fz = np.abs(gz - np.round(gz))
        wline = 0.02 + 0.02 * z
        line = np.maximum(smoothstep(wline * 2.5, wline, fx), smoothstep(wline * 2.5, wline, fz))
        floor = np.broadcast_to(cols[0], (S, S, 3)) * 0.8
        glow = np.clip(blur(line, 5) * 1.5, 0, 1)
        ground = floor + glow[..., None] * cols[1] * 0.7 + line[..., None] * cols[1]
        return np.clip(np.where((YY > hz)[..., None], ground, sky), 0, 1)
    u, v = rotated(XX - 0.5, YY - 0.5, angle)
    fx = np.abs(u * S / spacing - np.round(u * S / spacing)) * spacing
    fy = np.abs(v * S / spacing - np.round(v * S / spacing)) * spacing
    d = np.minimum(fx, fy)
    core = smoothstep(6, 2, d)
    halo = np.exp(-d / 14)
    back = ramp(fbm(rng, 4, 3), [cols[0], cols[0] * 1.6 + 0.02])
    out = back + halo[..., None] * cols[1] * 0.8 + core[..., None] * cols[2]
    return np.clip(out, 0, 1)


def voronoi(rng, n):
    from scipy.spatial import cKDTree
    pts = rng.random((n, 2)) * 1.2 - 0.1
    tree = cKDTree(pts)
    q = np.stack([XX.ravel(), YY.ravel()], axis=1)
    d, i = tree.query(q, k=2)
    return pts, d[:, 0].reshape(S, S).astype(np.float32), d[:, 1].reshape(S, S).astype(np.float32), i[:, 0].reshape(S, S)


def g_cells(rng, cols, n=40, mode="facets", edge=0.006, base_cells=4):
    pts, d1, d2, idx = voronoi(rng, n)
    if mode == "facets":
        val = rng.random(n).astype(np.float32)
        ang = rng.uniform(0, 2 * math.pi, n)
        dx = XX - pts[idx, 0].astype(np.float32)
        dy = YY - pts[idx, 1].astype(np.float32)
        sh = (dx * np.cos(ang)[idx] + dy * np.sin(ang)[idx]) * math.sqrt(n) * 0.9
        t = np.clip(val[idx] * 0.75 + 0.25 * (sh + 0.5), 0, 1)
        out = ramp(t, cols)
        line = smoothstep(edge, edge * 0.3, d2 - d1)
        return np.clip(out * (1 - 0.3 * line[..., None]) + 0.25 * line[..., None], 0, 1)
    if mode == "cracks":
        base = ramp(fbm(rng, base_cells, 4) * 0.8 + 0.1, cols[:-1])
        line = smoothstep(edge, edge * 0.4, d2 - d1)
        inner = smoothstep(0.0, 0.05, d2 - d1)
        base = base * (0.85 + 0.15 * inner[..., None])
        return mix(base, np.asarray(cols[-1], np.float32), line[..., None])
    if mode == "glow":     # bright seams on dark cells
        e = d2 - d1
        core = smoothstep(edge, edge * 0.2, e)
        halo = np.exp(-e / (edge * 4))
        base = ramp(fbm(rng, 5, 3) * 0.5, [cols[0], cols[1]])
        out = base * (1 - halo[..., None] * 0.3) + halo[..., None] * cols[2] * 0.9 + core[..., None] * cols[3]
        return np.clip(out, 0, 1)
    if mode == "granules":
        t = np.clip(1 - d1 * math.sqrt(n) * 1.3, 0, 1) * 0.7 + 0.3 * fbm(rng, 4, 3)
        return ramp(t, cols)
    raise ValueError(mode)


def dot_field(rng, n, rmin, rmax, grid=None, jitter=0.0):
    if grid:
        out = []
        gx, gy = grid
        for j in range(gy + 1):
            for i in range(gx + 1):
                off = 0.5 if j % 2 else 0.0
                x = (i + off) / gx + rng.uniform(-jitter, jitter)
                y = j / gy + rng.uniform(-jitter, jitter)
                out.append((x, y, rng.uniform(rmin, rmax)))
        return out
    return [(rng.random(), rng.random(), rng.uniform(rmin, rmax)) for _ in range(n)]


def draw_dots(img, dots, cols, mode="flat", rng=None):
    """Dots (x, y, r) in 0..1 units; modes: flat, dome (shaded stud), glow, ring, pearl."""
    out = img.copy()
    glow = np.zeros((S, S, 3), np.float32)
    for i, (x, y, r) in enumerate(dots):
        col = np.asarray(cols[i % len(cols)] if rng is None else cols[rng.integers(len(cols))], np.float32)
        R = r * S
        pad = R * (4 if mode == "glow" else 1.3) + 3
        x0, x1 = int(max(0, x * S - pad)), int(min(S, x * S + pad + 1))
        y0, y1 = int(max(0, y * S - pad)), int(min(S, y * S + pad + 1))
        if x0 >= x1 or y0 >= y1:
            continue
        yy, xx = np.mgrid[y0:y1, x0:x1].astype(np.float32)
        dx, dy = (xx - x * S) / R, (yy - y * S) / R
        d = np.hypot(dx, dy)
        m = np.clip((1 - d) * R / 1.5, 0, 1)
        region = out[y0:y1, x0:x1]
        if mode == "flat":
            region[:] = mix(region, col, m[..., None])
        elif mode in ("dome", "pearl"):
            light = np.clip(1 - np.hypot(dx + 0.35, dy + 0.4) / 1.1, 0, 1)
            shade = col * (0.55 + 0.6 * light[..., None]) + (light ** 6)[..., None] * (0.8 if mode == "pearl" else 0.5)
            rim = np.clip((1 - np.abs(d - 1.08) / 0.12), 0, 1) * 0.5
            region[:] = region * (1 - rim[..., None] * (d > 1)[..., None])
            region[:] = mix(region, np.clip(shade, 0, 1), m[..., None])
        elif mode == "glow":
            halo = np.exp(-np.maximum(d - 0.6, 0) * 1.6)
            glow[y0:y1, x0:x1] += halo[..., None] * col * 0.6
            region[:] = mix(region, np.clip(col * 0.5 + 0.6, 0, 1), m[..., None])
        elif mode == "ring":
            ring = np.clip(1 - np.abs(d - 0.85) / 0.18, 0, 1) * np.clip(R / 6, 0, 1)
            hl = np.clip(1 - np.hypot(dx + 0.4, dy + 0.4) / 0.3, 0, 1)
            region[:] = mix(region, col, np.maximum(ring, hl)[..., None] * 0.85)
    return np.clip(out + glow, 0, 1)


def g_dots(rng, cols, n=60, rmin=0.02, rmax=0.05, mode="flat", grid=None, jitter=0.0, bgcells=4, nbg=2):
    base = ramp(fbm(rng, bgcells, 4), cols[:nbg])
    dots = dot_field(rng, n, rmin, rmax, grid, jitter)
    return draw_dots(base, dots, cols[nbg:], mode, rng)


def g_stars(rng, cols, n=220, nebula=0.0, lines=0, moon=False, big=6):
    base = ramp(np.clip(YY * 0.9 + (fbm(rng, 3, 3) - 0.5) * 0.3, 0, 1), [cols[1], cols[0]])
    if nebula:
        neb = fbm(rng, 3, 5)
        neb = warp(neb, rng, 0.15)
        neb = smoothstep(0.45, 1.0, neb) * nebula
        base = np.clip(base + neb[..., None] * np.asarray(cols[2], np.float32) * 0.9, 0, 1)
    pts = [(rng.random(), rng.random(), rng.uniform(0.0015, 0.004) * (3 if rng.random() < 0.06 else 1)) for _ in range(n)]
    if lines:
        chosen = sorted(rng.choice(len(pts), lines, replace=False), key=lambda i: pts[i][0])
        def fn(d):
            for a, b in zip(chosen, chosen[1:]):
                d.line([(pts[a][0] * S, pts[a][1] * S), (pts[b][0] * S, pts[b][1] * S)], fill=255, width=3)
        m = stamp(fn)
        base = mix(base, np.asarray(cols[2], np.float32), (m * 0.6)[..., None])
        for i in chosen:
            pts[i] = (pts[i][0], pts[i][1], 0.012)
    if moon:
        mx, my, mr = 0.7, 0.28, 0.14
        d1 = np.hypot(XX - mx, YY - my)
        d2 = np.hypot(XX - mx - 0.06, YY - my + 0.04)
        crescent = smoothstep(mr + 0.004, mr - 0.004, d1) * smoothstep(mr - 0.004, mr + 0.004, d2)
        halo = np.exp(-np.maximum(d1 - mr, 0) / 0.06) * 0.35
        base = np.clip(base + halo[..., None] * cols[2] * 0.5, 0, 1)
        base = mix(base, np.asarray(cols[3], np.float32), crescent[..., None])
    base = draw_dots(base, pts, [cols[3], cols[2]], "glow", rng)
    if big:
        srgb, sa = sparkle_layer([(rng.random() * OUT, rng.random() * OUT, rng.uniform(8, 16)) for _ in range(big)], cols[3])
        base = mix(base, srgb, sa[..., None])
    return base


def g_aurora(rng, cols, curtains=2, stars=120):
    base = ramp(np.clip(YY * 1.1, 0, 1), [cols[0], mix(cols[0], cols[1], 0.15)])
    pts = [(rng.random(), rng.random(), rng.uniform(0.0012, 0.003)) for _ in range(stars)]
    base = draw_dots(base, pts, [np.array([1, 1, 1], np.float32)], "glow", rng)
    rays = aniso(rng, 90, 70, 2, octaves=2)
    total = np.zeros((S, S, 3), np.float32)
    for c in range(curtains):
        ph = rng.uniform(0, 6.28)
        y0 = 0.55 + 0.2 * c - 0.18 * np.sin(XX * (2.2 + c) * math.pi + ph) - 0.08 * np.sin(XX * 7.0 + ph * 2)
        y0 = y0 + (fbm(rng, 3, 2) - 0.5) * 0.12
        dy = y0 - YY
        above = np.exp(-np.maximum(dy, 0) / (0.22 + 0.05 * c)) * smoothstep(-0.02, 0.01, dy)
        inten = above * (0.45 + 0.75 * rays)
        hue_t = np.clip(dy / 0.35, 0, 1)
        colr = ramp(hue_t, [cols[1], cols[2], cols[3]])
        total += colr * inten[..., None] * (0.9 - 0.25 * c)
    return np.clip(base + total, 0, 1)


def g_rings(rng, cols, spacing=60, cx=0.5, cy=0.5, mode="bands", ticks=0, bolts=0, wobble=0.0):
    dx, dy = XX - cx, YY - cy
    r = np.hypot(dx, dy) * S
    th = np.arctan2(dy, dx)
    if wobble:
        r = r + wobble * (fbm(rng, 4, 3) - 0.5) * spacing
    if mode == "bands":
        k = np.floor(r / spacing).astype(np.int32)
        out = np.asarray(cols[:-1], np.float32)[k % (len(cols) - 1)]
        f = (r / spacing) - k
        out = out * (0.8 + 0.35 * np.sin(f * math.pi))[..., None]
        edge = smoothstep(3.0, 0.5, np.minimum(f, 1 - f) * spacing)
        out = mix(out, np.asarray(cols[-1], np.float32) * 0.5, edge[..., None] * 0.6)
    elif mode == "ripple":
        val = 0.5 + 0.5 * np.sin(2 * math.pi * r / spacing)
        val = val * np.exp(-r / (S * 0.9)) + (fbm(rng, 4, 3) - 0.5) * 0.25
        out = ramp(val, cols)
    elif mode == "eclipse":
        R = spacing
        disc = smoothstep(R + 2, R - 2, r)
        corona = np.exp(-np.maximum(r - R, 0) / (S * 0.07)) * (0.7 + 0.3 * np.cos(th * 9) ** 2)
        out = np.broadcast_to(cols[3], (S, S, 3)) * 0.8 + corona[..., None] * cols[1]
        ring = np.exp(-np.abs(r - R) / 6)
        out = out + ring[..., None] * cols[2]
        out = mix(out, np.asarray(cols[0], np.float32), disc[..., None])
    elif mode == "glow":
        f = (r / spacing) - np.floor(r / spacing)
        core = np.exp(-((f - 0.5) * spacing / 5) ** 2)
        halo = np.exp(-np.abs(f - 0.5) * spacing / 22)
        base = ramp(np.clip(r / S, 0, 1), [cols[1], cols[0]])
        out = base + halo[..., None] * cols[3] * 0.5 + core[..., None] * cols[2]
    out = np.clip(out, 0, 1)
    if ticks:
        tick = (np.abs(((th / (2 * math.pi) * ticks) % 1.0) - 0.5) > 0.4)
        f = (r / spacing) - np.floor(r / spacing)
        band = (f > 0.72) & (f < 0.95)
        out = np.where((tick & band)[..., None], np.asarray(cols[-1], np.float32), out)
    if bolts:
        dots = []
        for ring_r in (spacing * 2.5 / S, spacing * 4.5 / S):
            for i in range(bolts):
                a = 2 * math.pi * i / bolts
                dots.append((cx + ring_r * math.cos(a), cy + ring_r * math.sin(a), 0.022))
        out = draw_dots(out, dots, [cols[-2]], "dome")
    return out


def g_rays(rng, cols, n=16, cx=0.5, cy=0.5, twist=0.0, soft=False, core=0.18):
    dx, dy = XX - cx, YY - cy
    r = np.hypot(dx, dy)
    th = np.arctan2(dy, dx) + twist * r
    w = 0.5 + 0.5 * np.cos(n * th)
    if not soft:
        w = smoothstep(0.45, 0.55, w)
    w = w * 0.6 + 0.4 * (1 - np.clip(r * 1.6, 0, 1))
    t = np.clip(w * 0.55 + (1 - np.clip(r / 0.8, 0, 1)) * 0.45, 0, 1)
    out = ramp(t, cols[:-1] if len(cols) > 3 else cols)
    hot = np.exp(-r / core)
    return np.clip(out + hot[..., None] * np.asarray(cols[-1], np.float32) * 0.6, 0, 1)


def g_spiral(rng, cols, arms=3, tight=6.0, cx=0.5, cy=0.5, dark_center=0.0, sharp=1.0):
    dx, dy = XX - cx, YY - cy
    r = np.hypot(dx, dy) + 1e-4
    th = np.arctan2(dy, dx)
    phase = arms * th + tight * np.log(r) + (fbm(rng, 4, 3) - 0.5) * 1.5
    val = 0.5 + 0.5 * np.sin(phase)
    if sharp != 1.0:
        val = smoothstep(0.5 - 0.5 / sharp, 0.5 + 0.5 / sharp, val)
    val = val * np.clip(r * 3.0, 0.35, 1) + (1 - np.clip(r * 3.0, 0, 1)) * 0.9
    out = ramp(val, cols)
    if dark_center:
        disc = smoothstep(dark_center + 0.01, dark_center - 0.01, r)
        ring = np.exp(-np.abs(r - dark_center) / 0.015)
        out = np.clip(out + ring[..., None] * cols[-1], 0, 1)
        out = mix(out, np.zeros(3, np.float32), disc[..., None])
    return out


def g_camo(rng, cols, cells=5, sharp=10.0, edge=0.0, blocks=None):
    out = np.broadcast_to(cols[0], (S, S, 3)).copy()
    if blocks:
        bw, bh, mortar = blocks
        row = np.floor(YY * S / bh)
        xs = XX * S + (row % 2) * bw / 2
        fx = np.mod(xs, bw)
        fy = np.mod(YY * S, bh)
        stone_id = (np.floor(xs / bw) * 7 + row * 13) % 5
        m = (fx < mortar) | (fy < mortar)
        out = out * (0.85 + 0.06 * stone_id)[..., None] * (0.9 + 0.2 * fbm(rng, 8, 3))[..., None]
        out = np.where(m[..., None], out * 0.45, out)
        bevel_l = smoothstep(mortar + 6, mortar, np.minimum(fx, fy))
        out = out * (1 + 0.25 * bevel_l[..., None])
    for i, c in enumerate(cols[1:]):
        n = fbm(rng, cells, 4)
        thr = 0.52 + 0.05 * i
        m = smoothstep(thr - 0.5 / sharp, thr + 0.5 / sharp, n)
        if edge:
            rim = smoothstep(thr - 0.5 / sharp - edge, thr - 0.5 / sharp, n) * (1 - m)
            out = out * (1 - 0.5 * rim[..., None])
        out = mix(out, np.asarray(c, np.float32) * (0.9 + 0.2 * fbm(rng, 12, 2))[..., None], m[..., None])
    return np.clip(out, 0, 1)


def g_weave(rng, cols, spacing=28, fuzz=0.25):
    u, v = XX * S / spacing, YY * S / spacing
    iu, iv = np.floor(u), np.floor(v)
    fu, fv = u - iu, v - iv
    top_h = ((iu + iv) % 2) == 0
    prof_h = np.sin(fv * math.pi)   # thread running horizontally
    prof_v = np.sin(fu * math.pi)
    shade = np.where(top_h, prof_h, prof_v)
    colsel = np.where(top_h, 0.0, 1.0)
    base = mix(np.asarray(cols[0], np.float32), np.asarray(cols[1], np.float32), colsel[..., None])
    fib = aniso(rng, 0, 200, 20, 2)
    fib = np.where(top_h, fib, aniso(rng, 90, 200, 20, 2))
    out = base * (0.55 + 0.5 * shade[..., None]) * (1 - fuzz / 2 + fuzz * fib[..., None])
    return np.clip(out, 0, 1)


def g_wood(rng, cols, angle=0, freq=14.0, planks=0, nails=True, knots=3, warp_amt=2.5):
    u, v = rotated(XX - 0.5, YY - 0.5, angle)
    n = fbm(rng, 3, 4, aspect=(1, 1))
    pid = np.floor((v + 0.5) * planks) if planks else np.zeros_like(v)
    offs = rng.uniform(0, 10, 64).astype(np.float32)
    g = (v + 0.5) * freq + n * warp_amt + offs[(pid.astype(np.int32)) % 64]
    for _ in range(knots):
        kx, ky = rng.uniform(-0.4, 0.4, 2)
        dk = np.hypot((u - kx) * 1.0, (v - ky) * 3.0)
        g = g + 0.8 * np.exp(-dk / 0.05)
    ring = g - np.floor(g)
    ring = smoothstep(0.0, 0.7, ring) * smoothstep(1.0, 0.75, ring)
    streak = aniso(rng, angle, 120, 3, 2)
    t = np.clip(ring * 0.55 + streak * 0.35 + 0.1, 0, 1)
    out = ramp(t, cols)
    if planks:
        fv = (v + 0.5) * planks - pid
        gap = smoothstep(0.035, 0.0, np.minimum(fv, 1 - fv))
        tone = (0.88 + 0.24 * rng.random(64).astype(np.float32))[(pid.astype(np.int32)) % 64]
        out = out * tone[..., None]
        out = out * (1 - 0.75 * gap[..., None])
        if nails:
            a = math.radians(angle)
            dots = []
            for p in range(planks):
                vv = (p + 0.5) / planks - 0.5
                for uu in (-0.42, -0.08, 0.3):
                    dots.append((0.5 + uu * math.cos(a) - vv * math.sin(a), 0.5 + uu * math.sin(a) + vv * math.cos(a), 0.011))
            out = draw_dots(out, dots, [np.array([0.35, 0.33, 0.32], np.float32)], "dome")
    return np.clip(out, 0, 1)


def leaf_poly(x, y, L, W, ang):
    pts = []
    for i in range(17):
        s = i / 16
        pts.append((s * L, W * math.sin(math.pi * s) ** 0.8))
    for i in range(16, -1, -1):
        s = i / 16
        pts.append((s * L, -W * math.sin(math.pi * s) ** 0.8))
    ca, sa = math.cos(ang), math.sin(ang)
    return [(x + px * ca - py * sa, y + px * sa + py * ca) for px, py in pts]


def g_leaves(rng, cols, n=70, size=(120, 220), vines=0, fern=False, bgcells=4):
    base = ramp(fbm(rng, bgcells, 3) * 0.6, [cols[0] * 0.7, cols[0]])

    def fn(d):
        for _ in range(vines):
            p = [(rng.uniform(-100, S + 100), rng.uniform(-100, S + 100)) for _ in range(4)]
            path = bez3(*p, n=40)
            d.line(path, fill=c8(cols[-1]), width=int(rng.uniform(18, 30)), joint="curve")
        for _ in range(n):
            x, y = rng.uniform(-50, S + 50, 2)
            ang = rng.uniform(0, 2 * math.pi)
            col = cols[1 + rng.integers(len(cols) - (2 if vines else 1))]
            shade = rng.uniform(0.75, 1.15)
            if fern:
                L = rng.uniform(*size) * 1.5
                for j in range(11):
                    s = j / 11
                    px, py = x + s * L * math.cos(ang), y + s * L * math.sin(ang)
                    ll = (1 - s) * L * 0.36 + 14
                    for side in (-1, 1):
                        d.polygon(leaf_poly(px, py, ll, ll * 0.2, ang + side * 1.15), fill=c8(np.asarray(col) * shade))
                d.line([(x, y), (x + L * math.cos(ang), y + L * math.sin(ang))], fill=c8(np.asarray(col) * 0.6), width=4)
            else:
                L = rng.uniform(*size)
                d.polygon(leaf_poly(x + 6, y + 8, L, L * 0.3, ang), fill=c8(np.asarray(cols[0]) * 0.45))
                d.polygon(leaf_poly(x, y, L, L * 0.3, ang), fill=c8(np.asarray(col) * shade))
                d.line([(x, y), (x + L * 0.95 * math.cos(ang), y + L * 0.95 * math.sin(ang))], fill=c8(np.asarray(col) * shade * 0.6), width=4)
    img = Image.fromarray(np.clip(base * 255, 0, 255).astype(np.uint8), "RGB")
    fn(ImageDraw.Draw(img))
    return np.asarray(img, np.float32) / 255.0


def g_flowers(rng, cols, n=40, size=(40, 80), petals=5, bgcells=5):
    base = g_noise(rng, cols[:2], bgcells, 4)
    img = Image.fromarray(np.clip(base * 255, 0, 255).astype(np.uint8), "RGB")
    d = ImageDraw.Draw(img)
    for _ in range(n):
        x, y = rng.uniform(0, S, 2)
        r = rng.uniform(*size)
        a0 = rng.uniform(0, 2 * math.pi)
        pc = np.asarray(cols[2], np.float32) * rng.uniform(0.85, 1.1)
        for p in range(petals):
            a = a0 + 2 * math.pi * p / petals
            d.polygon(leaf_poly(x, y, r, r * 0.42, a), fill=c8(pc * 0.7))
            d.polygon(leaf_poly(x, y, r * 0.9, r * 0.3, a), fill=c8(pc))
        d.ellipse([x - r * 0.25, y - r * 0.25, x + r * 0.25, y + r * 0.25], fill=c8(cols[3]))
    return np.asarray(img, np.float32) / 255.0


def g_scales(rng, cols, size=70, elong=1.0):
    base = np.zeros((S, S, 3), np.float32)
    img = Image.fromarray((base * 255).astype(np.uint8), "RGB")
    d = ImageDraw.Draw(img)
    rows = int(S / (size * 0.5 * elong)) + 3
    tone = fbm(rng, 3, 3)
    for j in range(rows - 1, -2, -1):     # bottom rows first, upper rows overlap them
        y = j * size * 0.5 * elong - size * 0.5
        off = (j % 2) * size / 2
        for i in range(-1, int(S / size) + 2):
            x = i * size + off
            t = tone[int(np.clip(y, 0, S - 1)), int(np.clip(x, 0, S - 1))]
            c = ramp(np.array([t]), cols[:-1])[0] * rng.uniform(0.9, 1.1)
            rx, ry = size * 0.55, size * 0.55 * elong
            d.ellipse([x - rx, y - ry * 0.2, x + rx, y + ry * 1.8], fill=c8(np.asarray(cols[-1]) * 0.9))
            d.ellipse([x - rx * 0.9, y - ry * 0.1, x + rx * 0.9, y + ry * 1.6], fill=c8(c))
            d.ellipse([x - rx * 0.55, y + ry * 0.2, x + rx * 0.55, y + ry * 1.1], fill=c8(np.clip(c * 1.18 + 0.04, 0, 1)))
    return np.asarray(img, np.float32) / 255.0


def g_veins(rng, cols, scale=2.5, sharp=0.04, glow=0.0):
    n = fbm(rng, 3, 5)
    n = warp(n, rng, 0.2)
    v = np.abs(np.sin((XX * scale + YY * scale * 0.6 + n * 3.0) * math.pi))
    vein = np.exp(-v / sharp)
    base = ramp(fbm(rng, 3, 4) * 0.9, cols[:2])
    out = mix(base, np.asarray(cols[2], np.float32), vein[..., None])
    if glow:
        out = out + blur(vein, 10)[..., None] * cols[3] * glow
    v2 = np.abs(np.sin((XX * scale * 2.3 - YY * scale + n * 5.0) * math.pi))
    out = mix(out, np.asarray(cols[3], np.float32), (np.exp(-v2 / (sharp * 0.5)) * 0.6)[..., None])
    return np.clip(out, 0, 1)


def bolt_path(rng, p0, p1, depth=5, spread=0.25):
    pts = [p0, p1]
    for _ in range(depth):
        new = [pts[0]]
        for a, b in zip(pts, pts[1:]):
            mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
            L = math.hypot(b[0] - a[0], b[1] - a[1])
            nx, ny = -(b[1] - a[1]) / (L + 1e-9), (b[0] - a[0]) / (L + 1e-9)
            o = rng.normal() * spread * L
            new += [(mx + nx * o, my + ny * o), b]
        pts = new
    return pts


def g_lightning(rng, cols, bolts=4, width=5, branch=3, bgcells=3):
    base = ramp(fbm(rng, bgcells, 3) * 0.7, [cols[0], mix(cols[0], cols[1], 0.3)])

    def fn(d):
        for _ in range(bolts):
            a = rng.uniform(0, 2 * math.pi)
            p0 = (S / 2 + math.cos(a) * S * 0.7, S / 2 + math.sin(a) * S * 0.7)
            p1 = (S / 2 - math.cos(a) * S * 0.7 + rng.normal() * 200, S / 2 - math.sin(a) * S * 0.7 + rng.normal() * 200)
            path = bolt_path(rng, p0, p1)
            d.line(path, fill=255, width=width)
            for _ in range(branch):
                s = path[rng.integers(len(path))]
                e = (s[0] + rng.normal() * 220, s[1] + rng.normal() * 220)
                d.line(bolt_path(rng, s, e, 4), fill=200, width=max(2, width // 2))
    m = stamp(fn)
    halo = np.clip(blur(m, 14) * 2.5, 0, 1)
    out = base + halo[..., None] * cols[1] + np.clip(blur(m, 3) * 1.5, 0, 1)[..., None] * cols[2]
    return np.clip(out, 0, 1)


def g_pixels(rng, cols, cell=32, density=0.5, rain=False, gap=3, patches=False):
    ny = nx = S // cell + 1
    if rain:
        grid = np.zeros((ny, nx), np.float32)
        colid = rng.integers(1, len(cols), (ny, nx))
        for x in range(nx):
            for _ in range(2):
                head = rng.integers(0, ny)
                L = rng.integers(4, 12)
                for k in range(L):
                    y = (head - k) % ny
                    grid[y, x] = max(grid[y, x], 1 - k / L)
                colid[:, x] = rng.integers(1, len(cols))
        out = np.asarray(cols, np.float32)[colid] * grid[..., None] + np.asarray(cols[0], np.float32) * (1 - grid[..., None])
        heads = grid >= 0.999
        out[heads] = np.clip(out[heads] * 0.5 + 0.6, 0, 1)
    elif patches:
        out = np.asarray(cols, np.float32)[rng.integers(0, len(cols), (ny, nx))]
        out = out * rng.uniform(0.85, 1.1, (ny, nx, 1)).astype(np.float32)
    else:
        on = rng.random((ny, nx)) < density
        colid = rng.integers(1, len(cols), (ny, nx))
        out = np.where(on[..., None], np.asarray(cols, np.float32)[colid], np.asarray(cols[0], np.float32))
    big = np.repeat(np.repeat(out, cell, axis=0), cell, axis=1)[:S, :S]
    fx = np.mod(np.arange(S), cell)
    edge = (fx[None, :] < gap) | (fx[:, None] < gap)
    big = np.where(edge[..., None], big * 0.55, big)
    if patches:
        big = big * (0.85 + 0.3 * fbm(rng, 10, 3))[..., None]
        big = draw_dots(big, [(x / nx + 0.15 / nx, y / ny + 0.15 / ny, 0.008) for y in range(ny) for x in range(nx)], [np.array([0.7, 0.7, 0.7], np.float32)], "dome")
    return np.clip(big, 0, 1)


def g_bars(rng, cols, width=64, seg=22):
    nb = S // width + 1
    heights = np.clip(rng.normal(0.55, 0.22, nb), 0.1, 0.95)
    col_idx = np.floor(XX * S / width).astype(np.int32)
    h = heights[col_idx]
    fill = (1 - YY) < h
    fx = np.mod(XX * S, width)
    fy = np.mod(YY * S, seg)
    gap = (fx < 8) | (fy < 5)
    grad = ramp(1 - YY, [cols[1], cols[2]])
    out = np.broadcast_to(cols[0], (S, S, 3)).copy()
    out = np.where((fill & ~gap)[..., None], grad, out)
    peak = np.abs((1 - YY) - h - 0.03) < 0.008
    out = np.where((peak & ~gap)[..., None], np.ones(3, np.float32), out)
    glow = blur((fill & ~gap).astype(np.float32), 10)
    return np.clip(out + glow[..., None] * np.asarray(cols[1], np.float32) * 0.25, 0, 1)


def g_chain(rng, cols, spacing=80, wire=10):
    u, v = rotated(XX - 0.5, YY - 0.5, 45)
    a = np.abs(np.mod(u * S, spacing) - spacing / 2)
    b = np.abs(np.mod(v * S, spacing) - spacing / 2)
    wire_u = smoothstep(wire, wire - 3, a)
    wire_v = smoothstep(wire, wire - 3, b)
    back = ramp(fbm(rng, 4, 3) * 0.7, [cols[0], cols[0] * 1.5])
    shade_u = 0.6 + 0.4 * np.cos(a / wire * math.pi / 2)
    shade_v = 0.6 + 0.4 * np.cos(b / wire * math.pi / 2)
    over_u = (np.floor(u * S / spacing) + np.floor(v * S / spacing)) % 2 == 0
    out = back
    first = np.where(over_u[..., None], (wire_v * shade_v)[..., None], (wire_u * shade_u)[..., None])
    second = np.where(over_u[..., None], (wire_u * shade_u)[..., None], (wire_v * shade_v)[..., None])
    mc = np.asarray(cols[1], np.float32)
    hc = np.asarray(cols[2], np.float32)
    out = mix(out, mc * 0.8, np.clip(first * 1.4, 0, 1))
    out = mix(out * (1 - 0.4 * np.clip(blur(second[..., 0], 4), 0, 1))[..., None], mix(mc, hc, 0.5), np.clip(second * 1.4, 0, 1))
    return np.clip(out, 0, 1)


def g_filigree(rng, cols, a=3.0, b=1.3, width=0.09, emboss=True):
    ph = rng.uniform(0, 6.28, 2)
    f = np.sin(2 * math.pi * XX * a + b * np.sin(2 * math.pi * YY * a + ph[0])) + \
        np.cos(2 * math.pi * YY * a + b * np.sin(2 * math.pi * XX * a + ph[1]))
    line = np.maximum(smoothstep(width, width * 0.4, np.abs(f)), smoothstep(width, width * 0.4, np.abs(f - 1.2)) * 0.9)
    base = ramp(fbm(rng, 4, 3) * 0.8, cols[:2])
    lc = ramp(np.clip(0.5 + 0.5 * np.sin(XX * 9 + YY * 5), 0, 1), cols[2:])
    out = mix(base, lc, line[..., None])
    if emboss:
        gy, gx = np.gradient(blur(line, 2.5))
        sh = np.clip(-(gx * LIGHT[0] + gy * LIGHT[1]) * 18, -1, 1)
        out = apply_shade(out, sh, 0.5)
    return np.clip(out, 0, 1)


def snowflake(d, x, y, r, col, w):
    for k in range(6):
        a = k * math.pi / 3
        ex, ey = x + r * math.cos(a), y + r * math.sin(a)
        d.line([(x, y), (ex, ey)], fill=col, width=w)
        for s, L in ((0.45, 0.32), (0.72, 0.22)):
            px, py = x + r * s * math.cos(a), y + r * s * math.sin(a)
            for side in (-1, 1):
                b = a + side * math.pi / 4
                d.line([(px, py), (px + r * L * math.cos(b), py + r * L * math.sin(b))], fill=col, width=max(1, w - 1))


def g_snowflakes(rng, cols, n=14, size=(40, 110), bg="noise", sparkles=4):
    base = g_noise(rng, cols[:2], 4, 4) if bg == "noise" else g_cells(rng, cols[:3], 30, "facets")

    def fn(d):
        for _ in range(n):
            x, y = rng.uniform(0, S, 2)
            r = rng.uniform(*size)
            snowflake(d, x, y, r, 255, max(3, int(r / 12)))
    m = stamp(fn)
    out = base + np.clip(blur(m, 6) * 0.8, 0, 1)[..., None] * cols[-1] * 0.5
    out = mix(out, np.asarray(cols[-1], np.float32), m[..., None])
    if sparkles:
        srgb, sa = sparkle_layer([(rng.random() * OUT, rng.random() * OUT, rng.uniform(8, 14)) for _ in range(sparkles)])
        out = mix(out, srgb, sa[..., None])
    return np.clip(out, 0, 1)


def g_rosettes(rng, cols, n=18):
    base = g_noise(rng, cols[:2], 5, 4)
    img = Image.fromarray(np.clip(base * 255, 0, 255).astype(np.uint8), "RGB")
    d = ImageDraw.Draw(img)
    for j in range(5):
        for i in range(5):
            x = (i + 0.5 * (j % 2)) * S / 3.6 + rng.uniform(-30, 30) - 60
            y = j * S / 3.9 + rng.uniform(-30, 30) - 40
            R = rng.uniform(70, 96)
            d.ellipse([x - R * 0.8, y - R * 0.8, x + R * 0.8, y + R * 0.8], fill=c8(cols[3]))
            k = int(rng.integers(5, 8))
            a0 = rng.uniform(0, 2 * math.pi)
            for m in range(k):
                if rng.random() < 0.12:
                    continue
                a = a0 + 2 * math.pi * m / k + rng.uniform(-0.15, 0.15)
                r = rng.uniform(18, 28)
                px, py = x + R * 0.86 * math.cos(a), y + R * 0.86 * math.sin(a)
                d.polygon(ellipse_pts(px, py, r * 1.3, r * 0.75, deg=-math.degrees(a) + 90, n=20), fill=c8(cols[2]))
    for _ in range(n):
        x, y = rng.uniform(0, S, 2)
        r = rng.uniform(7, 13)
        d.ellipse([x - r, y - r, x + r, y + r], fill=c8(cols[2]))
    return np.asarray(img, np.float32) / 255.0


def g_static(rng, cols, cell=6):
    ny = S // cell + 1
    n = rng.random((ny, ny)).astype(np.float32)
    band = fbm(rng, 6, 2, aspect=(1, 0.1))
    big = np.repeat(np.repeat(n, cell, axis=0), cell, axis=1)[:S, :S]
    val = np.clip(big * 0.7 + band * 0.5 - 0.1, 0, 1)
    out = ramp(val, cols)
    scan = (np.mod(np.arange(S), 8) < 3)[:, None]
    return np.where(scan[..., None], out * 0.7, out)


def g_weld(rng, cols, beads=3):
    out = g_brushed(rng, cols[:3], 0, 30)
    u, v = rotated(XX - 0.5, YY - 0.5, 35)
    for b in range(beads):
        v0 = (b - (beads - 1) / 2) * 0.33 + rng.uniform(-0.03, 0.03)
        dv = np.abs(v - v0) * S
        w = 26
        bead = smoothstep(w, w - 4, dv)
        ripple = 0.5 + 0.5 * np.cos(2 * math.pi * (u * S / 18 + (dv / w) ** 2 * 1.2))
        bc = mix(np.asarray(cols[1], np.float32), np.asarray(cols[2], np.float32), ripple[..., None])
        heat = np.exp(-np.maximum(dv - w, 0) / 40)
        tint = ramp(np.clip((dv - w) / 110, 0, 1), [cols[3], cols[4], cols[1]])
        out = mix(out, tint, (heat * 0.55 * (dv > w))[..., None])
        out = mix(out, bc * (0.7 + 0.4 * (1 - dv / w))[..., None], bead[..., None])
    return np.clip(out, 0, 1)


def g_tentacles(rng, cols, n=4):
    base = g_noise(rng, [cols[0], mix(cols[0], cols[1], 0.3)], 4, 3)
    img = Image.fromarray(np.clip(base * 255, 0, 255).astype(np.uint8), "RGB")
    d = ImageDraw.Draw(img)
    for _ in range(n):
        p = [(rng.uniform(-150, S + 150), rng.uniform(-150, S + 150))] + [(rng.uniform(100, S - 100), rng.uniform(100, S - 100)) for _ in range(3)]
        path = bez3(*p, n=60)
        w0 = rng.uniform(150, 200)
        for i, (a, b) in enumerate(zip(path, path[1:])):
            w = w0 * (1 - i / 70)
            d.line([a, b], fill=c8(cols[1]), width=int(w))
            d.ellipse([a[0] - w / 2, a[1] - w / 2, a[0] + w / 2, a[1] + w / 2], fill=c8(cols[1]))
        for i in range(2, 58, 4):
            a, b = path[i], path[i + 1]
            w = w0 * (1 - i / 70)
            L = math.hypot(b[0] - a[0], b[1] - a[1]) + 1e-6
            nx, ny = -(b[1] - a[1]) / L, (b[0] - a[0]) / L
            for side in (-0.22, 0.22):
                cx, cy = a[0] + nx * w * side, a[1] + ny * w * side
                r = w * 0.14
                d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=c8(cols[2]))
                d.ellipse([cx - r * 0.5, cy - r * 0.5, cx + r * 0.5, cy + r * 0.5], fill=c8(np.asarray(cols[1]) * 0.7))
    return np.asarray(img, np.float32) / 255.0


def g_coral(rng, cols, n=9):
    base = g_noise(rng, [cols[-1] * 0.6, cols[-1]], 3, 3)
    img = Image.fromarray(np.clip(base * 255, 0, 255).astype(np.uint8), "RGB")
    d = ImageDraw.Draw(img)

    def branch(x, y, a, L, w, col, depth):
        ex, ey = x + L * math.cos(a), y + L * math.sin(a)
        d.line([(x, y), (ex, ey)], fill=col, width=int(w))
        d.ellipse([ex - w / 2, ey - w / 2, ex + w / 2, ey + w / 2], fill=col)
        if depth > 0:
            for da in (-0.5, 0.45):
                branch(ex, ey, a + da + rng.normal() * 0.2, L * 0.75, w * 0.78, col, depth - 1)
    for i in range(n):
        col = c8(np.asarray(cols[i % (len(cols) - 1)]) * rng.uniform(0.85, 1.1))
        branch(rng.uniform(0, S), S * (0.35 + 0.7 * (i % 3) / 2), -math.pi / 2 + rng.normal() * 0.5, rng.uniform(120, 200), rng.uniform(34, 50), col, 4)
    out = np.asarray(img, np.float32) / 255.0
    dots = dot_field(rng, 30, 0.006, 0.014)
    return draw_dots(out, dots, [np.array([0.9, 0.95, 1.0], np.float32)], "ring")


# post effects ------------------------------------------------------------------------------------

def fx_sparkles(rng, img, n, col=(1, 1, 1)):
    srgb, sa = sparkle_layer([(rng.random() * OUT, rng.random() * OUT, rng.uniform(7, 14)) for _ in range(n)], col)
    return mix(img, srgb, sa[..., None])


def fx_bubbles(rng, img, n):
    dots = dot_field(rng, n, 0.008, 0.028)
    return draw_dots(img, dots, [np.array([0.85, 0.95, 1.0], np.float32)], "ring")


def fx_scan(img, period=10, depth=0.35, shift=0.0, rng=None):
    if shift and rng is not None:
        bands = (fbm(rng, 12, 1, aspect=(1, 0.05))[:, 0] > 0.75)
        for y in np.nonzero(bands)[0]:
            img[y] = np.roll(img[y], int(shift), axis=0)
    scan = (np.mod(np.arange(S), period) < period * 0.4)[:, None, None]
    return np.where(scan, img * (1 - depth), img)


def fx_grain(rng, img, amount):
    g = rng.normal(0, amount, (S, S)).astype(np.float32)
    return np.clip(img + g[..., None], 0, 1)


GENERATORS = {
    "noise": g_noise, "streaks": g_streaks, "brushed": g_brushed, "waves": g_waves,
    "stripes": g_stripes, "grid": g_grid, "cells": g_cells, "dots": g_dots, "stars": g_stars,
    "aurora": g_aurora, "rings": g_rings, "rays": g_rays, "spiral": g_spiral, "camo": g_camo,
    "weave": g_weave, "wood": g_wood, "leaves": g_leaves, "flowers": g_flowers, "scales": g_scales,
    "veins": g_veins, "lightning": g_lightning, "pixels": g_pixels, "bars": g_bars, "chain": g_chain,
    "filigree": g_filigree, "snowflakes": g_snowflakes, "rosettes": g_rosettes, "static": g_static,
    "weld": g_weld, "tentacles": g_tentacles, "coral": g_coral,
}


def make_pattern(case, finish):
    kind, cols, params = FINISHES[finish]
    params = dict(params)
    rng = rng_for("pattern", case, finish)
    post = {k: params.pop(k) for k in ("sparkle", "bubbles", "scan", "grain", "gain") if k in params}
    pal = [hexrgb(c) for c in cols]
    for key in ("bg",):
        if key in params and params[key] is not None and isinstance(params[key], list):
            params[key] = [hexrgb(c) for c in params[key]]
    img = GENERATORS[kind](rng, pal, **params).astype(np.float32)
    if "gain" in post:
        img = np.clip(img * post["gain"], 0, 1)
    # lift very dark patterns a little so the item still reads on a dark background
    mean = float(luminance(img).mean())
    if mean < 0.3:
        img = np.clip(img, 0, 1) ** float(np.clip(math.log(0.3) / math.log(max(mean, 1e-3)), 0.55, 1.0))
    if "scan" in post:
        img = fx_scan(img.copy(), *post["scan"], rng=rng)
    if "bubbles" in post:
        img = fx_bubbles(rng, img, post["bubbles"])
    if "grain" in post:
        img = fx_grain(rng, img, post["grain"])
    if "sparkle" in post:
        img = fx_sparkles(rng, img, post["sparkle"])
    return np.clip(img, 0, 1), cols


# ----------------------------------------------------------------------------------------------
# finishes: name -> (generator, palette, parameters). Palettes follow the case's theme.

FINISHES = {
    # Starter Crate: plain, worn workshop materials
    "Scrap Iron": ("brushed", ["#3b4046", "#646b73", "#8d959e", "#b9c0c7"], {"angle": 20, "grain": 0.03}),
    "Driftwood": ("wood", ["#6f665b", "#9c9284", "#c9c0b0", "#e2dbcd"], {"angle": 30, "freq": 10}),
    "Canvas": ("weave", ["#cdbf98", "#b3a57c"], {"spacing": 18, "fuzz": 0.35}),
    "Chalk Line": ("stripes", ["#2b353b", "#2b353b", "#e9e7dc", "#2b353b"], {"angle": -30, "width": 22, "rough": 1.6, "grain": 0.05}),
    "Tin Foil": ("cells", ["#7b828b", "#b6bdc6", "#e9eef3", "#ffffff"], {"n": 90, "mode": "facets"}),
    "Burlap": ("weave", ["#9a7748", "#7e5f37"], {"spacing": 34, "fuzz": 0.6}),
    "Field Grey": ("camo", ["#5a5f5e", "#7b807a", "#3e4242", "#9a9e95"], {"cells": 5, "sharp": 30}),
    "Sandpaper": ("noise", ["#7a6a48", "#b8a479", "#e6d6ad"], {"cells": 60, "octaves": 2, "grain": 0.09}),
    "Rivet": ("dots", ["#59616a", "#7b848d", "#aab3bb"], {"grid": (7, 7), "rmin": 0.022, "rmax": 0.022, "mode": "dome", "nbg": 2, "bgcells": 3}),
    "Copper Wire": ("stripes", ["#5c2a12", "#b8602a", "#e89058", "#f7c29a", "#b8602a", "#7a3a18"], {"angle": 65, "width": 9}),

    # Rusty Locker: rust, old paint, bolts and heat
    "Oxide": ("camo", ["#7d3c19", "#a5521e", "#5a2b14", "#c8743a"], {"cells": 6, "sharp": 6, "grain": 0.04}),
    "Flaking Paint": ("camo", ["#4b8a84", "#9a5226", "#c9d8cf"], {"cells": 7, "sharp": 40, "edge": 0.05}),
    "Old Bolt": ("dots", ["#3a3c40", "#55595e", "#8c8070", "#6f6a62"], {"grid": (5, 5), "rmin": 0.04, "rmax": 0.04, "mode": "dome", "jitter": 0.01, "grain": 0.04}),
    "Chain Link": ("chain", ["#2e3134", "#8a9096", "#d2d6da"], {"spacing": 84, "wire": 11}),
    "Patina": ("camo", ["#8a5a2b", "#3f8f7d", "#6fc0a8", "#2f6d60"], {"cells": 6, "sharp": 4}),
    "Barn Door": ("wood", ["#5e1d14", "#8e3324", "#b4503a", "#d0775e"], {"angle": 90, "freq": 26, "planks": 5}),
    "Hinge": ("stripes", ["#4c5055", "#6f757b", "#3a3d41", "#888f95"], {"angle": 0, "width": 46, "grain": 0.04}),
    "Scrapyard": ("pixels", ["#6b6f73", "#8a4b2a", "#4f6b55", "#a89a6a", "#3e4246", "#7a2f2a"], {"cell": 110, "patches": True, "gap": 6}),
    "Weld Seam": ("weld", ["#4a4f55", "#7a8088", "#c2c8ce", "#3a58b8", "#d8a040"], {"beads": 2}),
    "Iron Bloom": ("flowers", ["#3a2e2a", "#5a3c30", "#c0622c", "#ffb070"], {"n": 26, "size": (50, 95), "petals": 6, "bgcells": 6}),
    "Furnace": ("cells", ["#140a08", "#3a1208", "#ff6a10", "#ffe08a"], {"n": 36, "mode": "glow", "edge": 0.008}),

    # Neon Nights: tubes of light on dark streets
    "Arcade": ("pixels", ["#140a28", "#ff3ea5", "#3ef0ff", "#ffe14a", "#7a4bff"], {"cell": 40, "density": 0.45}),
    "Synthwave": ("grid", ["#1a0633", "#ff3ea5", "#ffd060", "#5a1a8a"], {"perspective": True}),
    "Glowstick": ("stripes", ["#061206", "#6dff3e", "#c8ff6a"], {"angle": 55, "width": 70, "glow": True}),
    "Night Market": ("dots", ["#1c0b26", "#2e1238", "#ff8a3e", "#ff3ea5", "#ffd24a"], {"n": 40, "rmin": 0.018, "rmax": 0.04, "mode": "glow", "bgcells": 4}),
    "Laser Grid": ("grid", ["#0a0210", "#ff2a6d", "#ffb0d4"], {"spacing": 96, "angle": 30}),
    "Pink Static": ("static", ["#2a0a1c", "#a8206a", "#ff3ea5", "#ffd1ea"], {"cell": 6}),
    "Afterglow": ("waves", ["#2b0b3f", "#8a1f6c", "#e0407a", "#ff9a5e", "#ffd88a"], {"angle": 10, "freq": 2.0, "amp": 0.6, "noise": 0.3}),
    "Holo Sign": ("noise", ["#2af5ff", "#8a6bff", "#ff4fd8", "#5cffb0", "#2af5ff"], {"cells": 3, "warp_amt": 0.3, "scan": (9, 0.3, 24)}),
    "Bassline": ("bars", ["#0e0720", "#3ef0ff", "#ff3ea5"], {"width": 58, "seg": 20}),
    "Ultraviolet": ("lightning", ["#12002b", "#6a2aff", "#e0c8ff"], {"bolts": 3, "width": 5, "branch": 4}),
    "Midnight Drive": ("streaks", ["#070414", "#1a0b3a", "#ff3e6c", "#3ec8ff", "#ffe0a0"], {"angle": 15, "across": 40, "along": 2, "sharp": 2.2, "glow": 0.5}),
    "Pixel Rain": ("pixels", ["#05010f", "#ff3ea5", "#3ef0ff", "#b06bff"], {"cell": 30, "rain": True, "gap": 4}),

    # Desert Mirage: sand, heat and old gold
    "Dune Sea": ("waves", ["#a9692b", "#cf924a", "#eabb74", "#f8dda6"], {"angle": -12, "freq": 5.0, "amp": 1.6, "shape": "dune"}),
    "Sandstorm": ("streaks", ["#8b6538", "#b58a50", "#d8b27a", "#f0d9aa"], {"angle": 8, "across": 70, "along": 3, "grain": 0.05}),
    "Oasis": ("rings", ["#1b7585", "#3fb0b4", "#a8ecd9", "#5cc8b8"], {"spacing": 44, "mode": "ripple", "cx": 0.45, "cy": 0.55, "wobble": 0.6}),
    "Cactus Bloom": ("flowers", ["#2f6a32", "#5c9e4a", "#ff5fa0", "#ffe27a"], {"n": 22, "size": (36, 70), "petals": 5}),
    "Sunbaked": ("cells", ["#b77d45", "#dca86c", "#e8bf86", "#5e3a1c"], {"n": 45, "mode": "cracks", "edge": 0.007}),
    "Caravan": ("stripes", ["#8c2f1c", "#e0a43a", "#2d4f6b", "#f2e2c0"], {"angle": 0, "width": 44, "zigzag": 0.06, "zfreq": 7}),
    "Scorpion": ("scales", ["#3a2412", "#7a4820", "#c98a3c", "#1a0f08"], {"size": 90, "elong": 0.7}),
    "Heat Haze": ("waves", ["#d9653a", "#ff8a3d", "#f2c46b", "#ffe6b0"], {"angle": 0, "freq": 3.5, "amp": 3.0, "wfreq": 3.0, "noise": 1.6}),
    "Sphinx Gold": ("filigree", ["#1f4f7a", "#2f6a9a", "#b07a1a", "#e8b84a", "#fff0a8"], {"a": 2.4, "b": 1.1, "width": 0.16}),
    "Nomad": ("stripes", ["#6b1e1e", "#d9a441", "#1e3a5f", "#efe2c4", "#a8432a", "#1e3a5f"], {"angle": 90, "widths": [60, 18, 30, 12, 44, 18]}),
    "Salt Flat": ("cells", ["#e3ded2", "#f4f1ea", "#fbfaf6", "#a69e8c"], {"n": 55, "mode": "cracks", "edge": 0.005}),
    "Mirage": ("waves", ["#6fc8e0", "#bde8f0", "#f6e0a8", "#eab870", "#6fc8e0"], {"angle": 0, "freq": 2.6, "amp": 2.2, "wfreq": 2.5, "noise": 0.9, "sparkle": 5}),
    "Dust Devil": ("spiral", ["#4f311a", "#9a6a3a", "#d8a868", "#f6dcae"], {"arms": 3, "tight": 5.0, "cx": 0.5, "cy": 0.45, "sparkle": 4}),

    # Frostbite: ice, snow and polar light
    "Permafrost": ("cells", ["#3b566a", "#5a7c94", "#8fb5cc", "#cde6f2"], {"n": 50, "mode": "facets"}),
    "Snowdrift": ("waves", ["#a9c8dc", "#d2e6f2", "#f2f8fc", "#ffffff"], {"angle": -8, "freq": 3.0, "amp": 1.2, "noise": 0.5, "grain": 0.02}),
    "Icicle": ("streaks", ["#2f76aa", "#6fb8e0", "#bfe6fa", "#ffffff"], {"angle": 90, "across": 30, "along": 2, "sharp": 1.5}),
    "Glacier": ("cells", ["#1d5a86", "#2f7fb0", "#6fc2e8", "#c8f0ff"], {"n": 18, "mode": "facets"}),
    "Polar Night": ("stars", ["#050d1f", "#123258", "#7fd4ff", "#ffffff"], {"n": 260, "nebula": 0.4, "big": 4}),
    "Hoarfrost": ("snowflakes", ["#7aa8c8", "#c6e2f2", "#ffffff"], {"n": 40, "size": (18, 46), "sparkles": 3}),
    "Blizzard": ("streaks", ["#8fa8ba", "#c8d8e4", "#eef4f8", "#ffffff"], {"angle": -25, "across": 60, "along": 4, "grain": 0.06}),
    "Frozen Lake": ("veins", ["#1f5f8a", "#3f8cbc", "#bfe8ff", "#ffffff"], {"scale": 2.0, "sharp": 0.03}),
    "Aurora": ("aurora", ["#041022", "#1fe0a0", "#5ad8ff", "#b06bff"], {}),
    "Crystal Vein": ("veins", ["#14263e", "#2c5584", "#7fd8ff", "#ffffff"], {"scale": 3.0, "sharp": 0.05, "glow": 0.8}),
    "Whiteout": ("noise", ["#c8d6e2", "#e4edf4", "#ffffff"], {"cells": 3, "warp_amt": 0.2, "grain": 0.03, "sparkle": 3}),
    "Cold Snap": ("lightning", ["#0c2c48", "#4fb6ff", "#f0fbff"], {"bolts": 5, "width": 4, "branch": 5}),
    "Ice Queen": ("snowflakes", ["#2f4fa8", "#6f9ae8", "#ffffff"], {"n": 9, "size": (70, 140), "sparkles": 6}),
    "Tundra": ("camo", ["#dfe6e2", "#a8b4a8", "#6f7d70", "#4a5548"], {"cells": 5, "sharp": 30}),

    # Jungle Fever: leaves, animals, water and temples
    "Canopy": ("leaves", ["#18381c", "#2f7a35", "#58a848", "#8fd066"], {"n": 80, "size": (110, 200)}),
    "Vine Wrap": ("leaves", ["#2a3a1c", "#5a9a3e", "#8acc5a", "#5a3c1e"], {"n": 45, "size": (60, 110), "vines": 7}),
    "Monsoon": ("streaks", ["#24383a", "#3f5f5e", "#7fa6a0", "#d8ecea"], {"angle": 72, "across": 110, "along": 3, "sharp": 1.6}),
    "Tree Frog": ("dots", ["#3fd44a", "#6ae84a", "#ff7a1a", "#1a3a8a", "#0e2410"], {"n": 55, "rmin": 0.018, "rmax": 0.05, "mode": "flat"}),
    "Orchid": ("flowers", ["#4a1242", "#7a2a6a", "#e890d0", "#f7e76a"], {"n": 16, "size": (70, 130), "petals": 5}),
    "Mangrove": ("wood", ["#2e2216", "#5a4028", "#7a6038", "#4f6b3a"], {"angle": 70, "freq": 18, "knots": 6}),
    "Jaguar": ("rosettes", ["#d99a3c", "#f0c06b", "#1e1208", "#b87a30"], {}),
    "Fern Shade": ("leaves", ["#102c14", "#2f6b30", "#5fa84f", "#a8d88a"], {"n": 16, "size": (150, 250), "fern": True}),
    "Temple Moss": ("camo", ["#7a7c72", "#4f7a2f", "#8ab04a"], {"cells": 6, "sharp": 5, "blocks": (150, 90, 8)}),
    "Parrot": ("stripes", ["#e0241f", "#ff8a1a", "#ffd21a", "#2fc04a", "#1f7ae0", "#5a2ad0"], {"angle": 35, "width": 60, "zigzag": 0.05, "zfreq": 12}),
    "Waterfall": ("streaks", ["#1a5a78", "#3f9cc0", "#9adcf0", "#ffffff"], {"angle": 90, "across": 40, "along": 2, "sharp": 1.8, "bubbles": 14}),
    "Firefly": ("dots", ["#081a0e", "#1c3a20", "#d8ff5a", "#fff8b0"], {"n": 45, "rmin": 0.006, "rmax": 0.014, "mode": "glow"}),
    "Lost Idol": ("filigree", ["#3f4a34", "#5a6a48", "#9a7420", "#f0c84a", "#fff0a0"], {"a": 4.0, "b": 0.4, "width": 0.18}),
    "Serpent": ("scales", ["#1f5a2a", "#3fae49", "#d8c84a", "#0c2410"], {"size": 58, "elong": 0.9}),
    "Emerald Eye": ("cells", ["#043a1e", "#0e7a40", "#2fd07a", "#b0ffd0"], {"n": 24, "mode": "facets", "sparkle": 5}),

    # Deep Sea: darkness, light and creatures
    "Abyss": ("noise", ["#010612", "#04213f", "#0b3a66", "#2a70b0"], {"cells": 3, "warp_amt": 0.3, "bubbles": 12}),
    "Coral Reef": ("coral", ["#ff6f61", "#ffb36b", "#ff4f9a", "#c060e0", "#1f6aa8"], {}),
    "Kelp Forest": ("waves", ["#0a2a3a", "#1e5a3a", "#4f8a3a", "#8ab84a"], {"angle": 90, "freq": 5.0, "amp": 1.4, "wfreq": 1.2, "shape": "dune"}),
    "Anglerfish": ("dots", ["#01040c", "#0a1a30", "#6fffe0", "#fff6a0"], {"n": 14, "rmin": 0.008, "rmax": 0.02, "mode": "glow", "bgcells": 3}),
    "Pressure": ("rings", ["#06223f", "#1f5fa8", "#4f90d8", "#0a3a6a", "#9fd0ff"], {"spacing": 36, "mode": "bands", "cx": 0.3, "cy": 0.7, "wobble": 0.3}),
    "Sunken Ship": ("wood", ["#2a2018", "#4a3a2a", "#5a5a44", "#7a8a70"], {"angle": 15, "freq": 20, "planks": 4, "bubbles": 10}),
    "Tidepool": ("rings", ["#1f6a7a", "#4fb0b8", "#bfeae0", "#c89a6a"], {"spacing": 52, "mode": "ripple", "cx": 0.6, "cy": 0.4, "wobble": 0.8}),
    "Riptide": ("spiral", ["#0a3a6a", "#1f7ac0", "#7fd0f0", "#ffffff"], {"arms": 2, "tight": 7.0, "sharp": 2.0}),
    "Pearl Diver": ("dots", ["#0c3452", "#1f6a8a", "#f4efe6", "#e8dcf0"], {"grid": (6, 6), "rmin": 0.03, "rmax": 0.04, "mode": "pearl", "jitter": 0.02}),
    "Leviathan": ("scales", ["#0e2e3e", "#1f5a6a", "#3f9098", "#061620"], {"size": 110, "elong": 0.8}),
    "Bioluminescent": ("waves", ["#020a1a", "#2ff0ff", "#d0b0ff"], {"angle": 30, "freq": 4.0, "amp": 2.0, "lines": 0.05, "bg": ["#020814", "#08305a"], "bubbles": 8}),
    "Nautilus": ("spiral", ["#8a3a1f", "#c87a3a", "#f2e2c8", "#fff4e0"], {"arms": 1, "tight": 9.0, "cx": 0.42, "cy": 0.52, "sharp": 3.0}),
    "Trench": ("waves", ["#000510", "#031a33", "#0a3a5a", "#1f6a8a"], {"angle": 0, "freq": 4.0, "amp": 0.8, "shape": "bands", "bubbles": 6}),
    "Siren Song": ("waves", ["#1f3f8a", "#4f80d8", "#9fc8f8", "#d8b0ff"], {"angle": -20, "freq": 4.0, "amp": 2.4, "wfreq": 2.0, "sparkle": 6}),
    "Kraken": ("tentacles", ["#2a0a3a", "#7a2a8a", "#e8a8e0"], {"n": 4}),
    "Black Pearl": ("noise", ["#05050a", "#1a1830", "#3f3a6a", "#5a9a9a", "#d0e8f0"], {"cells": 3, "warp_amt": 0.4, "sharp": 1.3, "sparkle": 4}),

    # Solar Flare: light, fire and the sun's moods
    "Corona": ("rays", ["#c02a00", "#ff6a00", "#ffb300", "#fff1b0"], {"n": 14}),
    "Sunspot": ("dots", ["#ff8a1a", "#ffb84a", "#4a1400", "#7a2400"], {"n": 22, "rmin": 0.02, "rmax": 0.06, "mode": "flat", "grain": 0.03}),
    "Photon": ("streaks", ["#2a0f00", "#a84a10", "#ff9a2a", "#fff0c0"], {"angle": 30, "across": 36, "along": 2, "sharp": 2.4, "glow": 0.7}),
    "Eclipse": ("rings", ["#05030a", "#ffb347", "#fff6e0", "#2a1a3a"], {"spacing": 230, "mode": "eclipse"}),
    "Plasma Arc": ("lightning", ["#1a0520", "#ff4fd8", "#ffe0f8"], {"bolts": 4, "width": 6, "branch": 3}),
    "Daybreak": ("rays", ["#3a2a6a", "#ff6a5a", "#ffc46b", "#fff6d0"], {"n": 10, "cx": 0.5, "cy": 1.0, "soft": True, "core": 0.3}),
    "Heliotrope": ("noise", ["#5a1f7a", "#a04ab8", "#e890a0", "#ffd27a"], {"cells": 3, "warp_amt": 0.5}),
    "Solar Wind": ("streaks", ["#c03a00", "#ff7a10", "#ffd24a", "#ffffff"], {"angle": -15, "across": 60, "along": 3, "sharp": 1.6}),
    "Red Giant": ("cells", ["#5a0600", "#b02000", "#ff6a2a", "#ffc08a"], {"n": 80, "mode": "granules"}),
    "Ember": ("dots", ["#120504", "#3a1006", "#ff5a1a", "#ffc04a"], {"n": 70, "rmin": 0.004, "rmax": 0.012, "mode": "glow"}),
    "Fusion": ("spiral", ["#ff3a1a", "#ff8a00", "#ffd21a", "#ffffff"], {"arms": 4, "tight": 4.0, "sharp": 1.5}),
    "Prominence": ("waves", ["#1a0500", "#ff5a00", "#ffe07a"], {"angle": 0, "freq": 3.0, "amp": 4.0, "wfreq": 1.5, "lines": 0.06, "bg": ["#1a0500", "#4a1000"]}),
    "Zenith": ("rays", ["#ff6a00", "#ff9a1a", "#ffe08a", "#ffffff"], {"n": 24, "soft": True, "core": 0.25}),
    "Supernova": ("rays", ["#1a0530", "#8a1a6a", "#ff3a6a", "#ffd24a", "#ffffff"], {"n": 20, "twist": 3.0, "sparkle": 6}),
    "Event Horizon": ("spiral", ["#1a0500", "#8a2a00", "#ff7a1a", "#ffe0a0"], {"arms": 2, "tight": 3.0, "dark_center": 0.14, "sharp": 1.5}),
    "Helios": ("filigree", ["#8a4a00", "#c07010", "#ffd05a", "#fff4c8", "#ffd05a"], {"a": 2.0, "b": 2.0, "width": 0.14}),
    "Dawnbringer": ("rays", ["#ff8a00", "#ffb000", "#ffe27a", "#ffffff"], {"n": 12, "core": 0.3, "sparkle": 8}),

    # Midnight Vault: night, velvet, locks and jewels
    "Velvet": ("noise", ["#1a0828", "#3a1554", "#5e2a84", "#8a52b0"], {"cells": 4, "warp_amt": 0.25}),
    "Safecracker": ("rings", ["#24242c", "#3a3a48", "#55556a", "#c8c8d8"], {"spacing": 70, "mode": "bands", "ticks": 60}),
    "Moonlit": ("stars", ["#0a0f2a", "#24346a", "#c8d8ff", "#ffffff"], {"n": 140, "moon": True, "big": 3}),
    "Obsidian": ("cells", ["#050508", "#141220", "#2e2844", "#8a80b0"], {"n": 30, "mode": "facets"}),
    "Night Watch": ("stripes", ["#0f1430", "#232c5a", "#0f1430", "#9aa8d0"], {"angle": 90, "width": 40, "zigzag": 0.08, "zfreq": 5}),
    "Silver Key": ("filigree", ["#2a2e38", "#3a3f4a", "#9aa0ac", "#eef2f8"], {"a": 3.0, "b": 1.6, "width": 0.12}),
    "Heist": ("stripes", ["#07070a", "#ff1a3a", "#ff1a3a"], {"angle": -30, "width": 90, "glow": True}),
    "Starless": ("noise", ["#020204", "#0a0a14", "#17152c", "#262244"], {"cells": 4, "warp_amt": 0.3, "grain": 0.015}),
    "Combination": ("rings", ["#14141f", "#2a2a44", "#3a3a5a", "#e0c878"], {"spacing": 90, "mode": "bands", "ticks": 40, "cx": 0.5, "cy": 0.5}),
    "Gilded Lock": ("filigree", ["#1a0f2a", "#32204e", "#b08428", "#ffe08a"], {"a": 3.0, "b": 1.0, "width": 0.12}),
    "Shadow Step": ("noise", ["#06050c", "#1e1a32", "#4b3c8c", "#8a7ac0"], {"cells": 3, "warp_amt": 0.6, "sharp": 1.6}),
    "Black Velvet": ("noise", ["#030206", "#140a1e", "#2e1840", "#5a3a70"], {"cells": 5, "warp_amt": 0.3, "sparkle": 2}),
    "Owl Eye": ("scales", ["#4a3424", "#8a6a4a", "#d8c0a0", "#2a1c12"], {"size": 64, "elong": 1.4}),
    "Vault Door": ("rings", ["#3a3f4a", "#5a606c", "#7a808c", "#a8b0bc", "#22252c"], {"spacing": 48, "mode": "bands", "bolts": 10}),
    "Crown Jewel": ("cells", ["#5a0a1e", "#b01a40", "#ff4a7a", "#ffd0e0"], {"n": 22, "mode": "facets", "sparkle": 6}),
    "Phantom": ("noise", ["#0c0c20", "#2e2e60", "#8a90d8", "#e8ecff"], {"cells": 3, "warp_amt": 0.8, "sharp": 1.8}),
    "Noctis": ("stars", ["#0a0520", "#2a1258", "#a07aff", "#ffffff"], {"n": 220, "nebula": 0.9, "big": 5}),
    "Eternal Night": ("stars", ["#000008", "#0c0a30", "#6a4cc8", "#ffd8ff"], {"n": 320, "nebula": 1.1, "big": 8}),

    # Aurora Reserve: polar lights, stars and pure light
    "Borealis": ("aurora", ["#02101a", "#2fffa8", "#5ef2c8", "#a06bff"], {"curtains": 3}),
    "Prism": ("cells", ["#ff5a5a", "#ffd25a", "#5aff8a", "#5ad2ff", "#a05aff"], {"n": 40, "mode": "facets"}),
    "Rainbow Band": ("stripes", ["#ff4a4a", "#ffa04a", "#f8f04a", "#4ae88a", "#4ac8ff", "#8a5aff"], {"angle": 45, "width": 34}),
    "Lumen": ("noise", ["#5ef2c8", "#aef8e4", "#e8fff8", "#ffffff"], {"cells": 3, "warp_amt": 0.3, "sparkle": 4}),
    "Polar Crown": ("aurora", ["#0a1a3a", "#5ef2c8", "#ffffff", "#7fd4ff"], {"curtains": 2, "stars": 200}),
    "Celestial": ("stars", ["#060a2a", "#1f2a6a", "#ffe08a", "#ffffff"], {"n": 160, "lines": 7, "big": 3}),
    "Starlight": ("stars", ["#0a0f24", "#2a3f6a", "#e0f0ff", "#ffffff"], {"n": 420, "big": 7}),
    "Nebula": ("stars", ["#0a0520", "#3a0a4a", "#ff5ab0", "#ffffff"], {"n": 160, "nebula": 1.3, "big": 3}),
    "Halo": ("rings", ["#1a2a4a", "#2a4a6a", "#ffe8a0", "#5ef2c8"], {"spacing": 80, "mode": "glow", "cx": 0.5, "cy": 0.5}),
    "Radiance": ("rays", ["#1a9a80", "#5ef2c8", "#d8fff0", "#ffffff"], {"n": 18, "core": 0.22}),
    "Opal": ("noise", ["#e8f4ff", "#ffc8e8", "#a8ffe0", "#c8d8ff", "#fff0c0", "#e8f4ff"], {"cells": 4, "warp_amt": 0.6, "sparkle": 3}),
    "Skyfire": ("aurora", ["#1a0510", "#ff4a2a", "#ffb84a", "#ff4fd8"], {"curtains": 3, "stars": 60}),
    "Comet Tail": ("streaks", ["#050a1f", "#103050", "#5ef2c8", "#ffffff"], {"angle": 35, "across": 26, "along": 2, "sharp": 2.5, "glow": 0.8, "sparkle": 3}),
    "Stardust": ("stars", ["#1a1a3a", "#4a3a7a", "#ffd8a0", "#ffffff"], {"n": 600, "nebula": 0.5, "big": 10}),
    "Glimmer": ("noise", ["#1a9a90", "#5ef2c8", "#c8fff0", "#ffffff"], {"cells": 6, "sharp": 1.5, "sparkle": 12}),
    "Astral": ("stars", ["#0f0a3a", "#3a2a8a", "#5ef2c8", "#ffffff"], {"n": 200, "lines": 9, "nebula": 0.6, "big": 4}),
    "Seraph": ("scales", ["#fff8e8", "#ffe7a8", "#f0d080", "#c8a050"], {"size": 70, "elong": 1.5, "sparkle": 5}),
    "Firmament": ("stars", ["#000a1a", "#0a2a5a", "#5ef2c8", "#ffffff"], {"n": 300, "nebula": 0.8, "lines": 5, "big": 6}),
    "Infinity": ("spiral", ["#2a1a6a", "#a06bff", "#5ef2c8", "#ff6bd8", "#ffffff"], {"arms": 5, "tight": 5.0, "sharp": 1.2, "sparkle": 5}),
    "Northern Star": ("rays", ["#050a24", "#1f3a7a", "#7fd4ff", "#bff8ff", "#ffffff"], {"n": 8, "core": 0.16, "sparkle": 8}),
}


# ----------------------------------------------------------------------------------------------
# case icons: a drawing per case theme. Layers carry their own fill (a colour or an image).


def tone(col, f):
    return np.clip(np.asarray(col, np.float32) * f, 0, 1)


def lighten(col, t):
    return mix(np.asarray(col, np.float32), np.ones(3, np.float32), t)


def vgrad(c_top, c_bot, y0=0, y1=OUT):
    t = np.clip((YY * OUT - y0) / (y1 - y0), 0, 1)[..., None]
    return mix(np.asarray(c_top, np.float32), np.asarray(c_bot, np.float32), t)


def radial(c_in, c_out, cx, cy, r):
    t = np.clip(np.hypot(XX * OUT - cx, YY * OUT - cy) / r, 0, 1)[..., None]
    return mix(np.asarray(c_in, np.float32), np.asarray(c_out, np.float32), t)


def rect_outline(layer, x0, y0, x1, y1, r, w):
    layer.d.rounded_rectangle([x0 * SS, y0 * SS, x1 * SS, y1 * SS], radius=r * SS, outline=255, width=int(w * SS))
    return layer


def para(A, B, D):
    """Point (u, v) on the parallelogram with corner A, u toward B and v toward D."""
    return lambda u, v: (A[0] + u * (B[0] - A[0]) + v * (D[0] - A[0]), A[1] + u * (B[1] - A[1]) + v * (D[1] - A[1]))


def render_case_layers(k, outline_px=2.6, glow_col=None, glow_amount=0.0):
    rgb = np.zeros((S, S, 3), np.float32)
    a = np.zeros((S, S), np.float32)
    emit_rgb = np.zeros((S, S, 3), np.float32)
    emit_a = np.zeros((S, S), np.float32)
    for layer in k.layers:
        m = layer.mask()
        kw = layer.kw
        if "clip" in kw:
            m = m * kw["clip"].mask()
        if m.max() <= 0:
            continue
        fill = kw["fill"]
        fill = np.broadcast_to(np.asarray(fill, np.float32), (S, S, 3)) if np.ndim(fill) == 1 else fill
        col = fill
        if kw.get("bevel", 0.45):
            shade, d = bevel(m, kw.get("bw", 14.0))
            col = apply_shade(col, shade, kw.get("bevel", 0.45))
            if kw.get("edge", True):
                col = col * mix(0.45, 1.0, smoothstep(1.5, 4.5, d))[..., None]
        if "emit" in kw:
            g = np.clip(blur(m, kw.get("emit_sigma", 5.0) * SS) * 1.8, 0, 1) * kw.get("emit_amount", 0.8)
            emit_rgb, emit_a = over(emit_rgb, emit_a, np.broadcast_to(np.asarray(kw["emit"], np.float32), (S, S, 3)), g)
        rgb, a = over(rgb, a, col, m * kw.get("alpha", 1.0))
    rgb = np.clip(rgb * (1.06 - 0.12 * YY)[..., None], 0, 1)
    rgb, a2 = finish_layers(rgb, a, glow_col=glow_col, glow_amount=glow_amount, outline_px=outline_px)
    if emit_a.max() > 0:
        # light from glowing parts spills over the outline
        rgb, a2 = over(rgb, a2, emit_rgb, emit_a * (1 - a) * 0.9)
        on_top = np.clip(emit_a * 0.35, 0, 1) * a
        rgb = mix(rgb, np.clip(rgb + emit_rgb * 0.5, 0, 1), on_top[..., None])
    return rgb, a2


def case_starter(col, rng):
    k = Kit()
    T, L, R, F = (128, 20), (24, 74), (232, 74), (128, 128)
    h = 112
    L2, F2 = (L[0], L[1] + h), (F[0], F[1] + h)
    wood = g_wood(rng, [tone(col, 0.55), tone(col, 0.78), tone(col, 0.95), lighten(col, 0.25)], angle=0, freq=30, warp_amt=0.7, knots=2)
    board = g_wood(rng, [tone(col, 0.62), tone(col, 0.9), lighten(col, 0.15), lighten(col, 0.38)], angle=0, freq=24, warp_amt=0.6, knots=1)
    faces = [("top", T, R, L, 1.12), ("left", L, F, L2, 0.92), ("right", F, R, F2, 0.7)]
    for name, A, B, D, f in faces:
        P = para(A, B, D)
        k(fill=wood * f, bevel=0.25).poly([P(0, 0), P(1, 0), P(1, 1), P(0, 1)])
        lines = k(fill=tone(col, 0.3 * f), bevel=0, alpha=0.85)
        inset = 0.08 if name == "top" else 0.06
        for v in (0.25, 0.5, 0.75):
            lines.line([P(inset, v), P(1 - inset, v)], 1.6, caps=False)
        fr_ = k(fill=board * f, bevel=0.4, bw=10)
        w = 0.12
        fr_.poly([P(0, 0), P(1, 0), P(1, w), P(0, w)]).poly([P(0, 1 - w), P(1, 1 - w), P(1, 1), P(0, 1)])
        fr_.poly([P(0, 0), P(w, 0), P(w, 1), P(0, 1)]).poly([P(1 - w, 0), P(1, 0), P(1, 1), P(1 - w, 1)])
        if name != "top":
            fr_.poly([P(w, 1 - w - 0.02), P(w + 0.16, 1 - w), P(1 - w, w + 0.02), P(1 - w - 0.16, w)])
            nails = k(fill=tone(col, 0.35), bevel=0.6, bw=4)
            for u, v in ((0.06, 0.06), (0.94, 0.06), (0.06, 0.94), (0.94, 0.94)):
                nails.circle(P(u, v), 2.6)
    # stencilled star on the left face
    P = para(L, F, L2)
    st = [P(0.5 + 0.2 * math.cos(math.radians(-90 + 36 * i)) * (1 if i % 2 == 0 else 0.42),
            0.5 + 0.34 * math.sin(math.radians(-90 + 36 * i)) * (1 if i % 2 == 0 else 0.42)) for i in range(10)]
    k(fill=lighten(col, 0.7), bevel=0, alpha=0.55).poly(st)
    return k


def case_rusty(col, rng):
    k = Kit()
    body = g_camo(rng, [tone(col, 0.95), tone(col, 0.7), np.array([0.36, 0.16, 0.07], np.float32), lighten(col, 0.2)], cells=6, sharp=5)
    drip = aniso(rng, 90, 50, 2, 2)
    body = mix(body, np.array([0.30, 0.13, 0.05], np.float32), (smoothstep(0.6, 0.9, drip) * 0.45)[..., None])
    k(fill=tone(body, 1.15), bevel=0.3).poly([(48, 26), (76, 12), (214, 12), (186, 26)])
    k(fill=tone(body, 0.62), bevel=0.3).poly([(186, 26), (214, 12), (214, 226), (186, 242)])
    k(fill=body, bevel=0.35).rect(48, 26, 186, 242, r=4)
    rect_outline(k(fill=tone(col, 0.35), bevel=0, alpha=0.9), 58, 36, 176, 232, 4, 2.2)
    vents = k(fill=np.array([0.10, 0.06, 0.05], np.float32), bevel=0.5, bw=5)
    for i in range(6):
        vents.rect(80, 48 + i * 9, 154, 53 + i * 9, r=2.5)
    k(fill=lighten(col, 0.55), bevel=0.4, bw=6).rect(86, 112, 148, 130, r=3)
    k(fill=tone(col, 0.45), bevel=0.5, bw=4).circle((92, 121), 2.4).circle((142, 121), 2.4)
    k(fill=np.array([0.55, 0.56, 0.58], np.float32), bevel=0.6, bw=6).rect(156, 118, 166, 168, r=3)
    shackle = k(fill=np.array([0.70, 0.71, 0.73], np.float32), bevel=0.6, bw=5)
    shackle.d.arc([150 * SS, 152 * SS, 172 * SS, 176 * SS], 180, 360, fill=255, width=5 * SS)
    shackle.rect(150, 162, 155, 172).rect(167, 162, 172, 172)
    k(fill=np.array([0.72, 0.52, 0.20], np.float32), bevel=0.6, bw=8).rect(144, 168, 178, 196, r=5)
    k(fill=np.array([0.12, 0.08, 0.05], np.float32), bevel=0).circle((161, 179), 3.5).rect(159.5, 180, 162.5, 188)
    return k


def case_neon(col, rng):
    k = Kit()
    dark = np.array([0.09, 0.04, 0.15], np.float32)
    body = vgrad(tone(dark, 1.6), dark, 56, 230)
    sheen = np.exp(-((XX - YY * 0.6 - 0.2) * 6) ** 2)[..., None] * 0.12
    body = np.clip(body + sheen, 0, 1)
    cyan = hexrgb("#3ef0ff")
    k(fill=body, bevel=0.3).rect(34, 98, 222, 230, r=14)
    k(fill=tone(body, 1.2), bevel=0.3).rect(24, 54, 232, 104, r=12)
    tube = lighten(col, 0.55)
    rect_outline(k(fill=tube, bevel=0, edge=False, emit=col), 34, 98, 222, 230, 14, 4.5)
    rect_outline(k(fill=tube, bevel=0, edge=False, emit=col), 24, 54, 232, 104, 12, 4.5)
    bolt = [(140, 112), (98, 170), (124, 170), (112, 216), (160, 150), (132, 150), (148, 112)]
    k(fill=lighten(cyan, 0.5), bevel=0, edge=False, emit=cyan).line(bolt + [bolt[0]], 5, caps=True)
    k(fill=lighten(cyan, 0.2), bevel=0, edge=False, alpha=0.35).poly(bolt)
    for x, y, r in ((64, 79, 10), (192, 79, 10)):
        k(fill=lighten(hexrgb("#ffe14a"), 0.4), bevel=0, edge=False, emit=hexrgb("#ffe14a")).poly(star_pts(x, y, r, r * 0.45, 4))
    k(fill=lighten(col, 0.4), bevel=0, edge=False, emit=col).rect(112, 74, 144, 84, r=5)
    return k


def case_desert(col, rng):
    k = Kit()
    sand = g_noise(rng, [tone(col, 0.7), tone(col, 0.88), lighten(col, 0.15)], cells=10, octaves=4)
    sand = fx_grain(rng, sand, 0.03)
    gold = np.array([0.93, 0.70, 0.24], np.float32)
    gold_fill = metal_fill(gold, 0.35)
    lapis = hexrgb("#2a5aa8")
    k(fill=tone(sand, 0.75), bevel=0.35).rect(24, 216, 232, 238, r=4)
    k(fill=sand, bevel=0.3).rect(38, 128, 218, 220, r=3)
    steps = [(28, 104, 228, 130), (54, 80, 202, 106), (80, 56, 176, 82), (102, 32, 154, 58)]
    for i, (x0, y0, x1, y1) in enumerate(steps):
        k(fill=tone(sand, 1.12 - 0.02 * i), bevel=0.35).rect(x0, y0, x1, y1, r=2)
        k(fill=gold_fill, bevel=0.4, bw=6).rect(x0, y1 - 6, x1, y1)
    k(fill=gold_fill, bevel=0.4, bw=8).rect(44, 128, 56, 220).rect(200, 128, 212, 220)
    band = k(fill=metal_fill(lapis, 0.3), bevel=0.4, bw=5)
    for i in range(8):
        x = 66 + i * 16
        band.poly([(x, 140), (x + 12, 140), (x + 6, 150)])
    k(fill=tone(gold_fill, 0.85), bevel=0.4, bw=8).poly(star_pts(128, 182, 36, 24, 12))
    k(fill=gold_fill, bevel=0.55, bw=10).circle((128, 182), 22)
    k(fill=metal_fill(hexrgb("#3fd0c0"), 0.5), bevel=0.6, bw=6).circle((128, 182), 9)
    k(fill=metal_fill(hexrgb("#3fd0c0"), 0.5), bevel=0.6, bw=6).circle((128, 45), 6)
    return k


def case_frost(col, rng):
    k = Kit()
    ice = g_cells(rng, [tone(col, 0.45), tone(col, 0.7), col, lighten(col, 0.6)], n=34, mode="facets")
    ice_l = g_cells(rng, [tone(col, 0.6), col, lighten(col, 0.4), lighten(col, 0.8)], n=24, mode="facets")
    strap = metal_fill(lighten(hexrgb("#6f8fb0"), 0.2), 0.4)
    k(fill=ice, bevel=0.45).rect(32, 116, 224, 230, r=10)
    k(fill=ice_l, bevel=0.45).rect(24, 86, 232, 124, r=10)
    k(fill=strap, bevel=0.5, bw=8).rect(58, 86, 74, 230).rect(182, 86, 198, 230)
    snow = k(fill=vgrad(np.ones(3, np.float32), lighten(col, 0.55), 50, 100), bevel=0.35, bw=18)
    for x, y, r in ((40, 90, 18), (70, 80, 22), (108, 74, 25), (148, 75, 24), (186, 79, 22), (218, 89, 17)):
        snow.circle((x, y), r)
    snow.rect(22, 86, 234, 100, r=8)
    ic = k(fill=vgrad(lighten(col, 0.8), lighten(col, 0.2), 110, 160), bevel=0.4, bw=5)
    for x, L, w in ((40, 22, 10), (54, 34, 12), (92, 20, 9), (106, 30, 11), (150, 26, 10), (166, 36, 12), (206, 22, 10), (216, 30, 9)):
        ic.poly([(x - w / 2, 118), (x + w / 2, 118), (x, 118 + L)])
    flake = k(fill=np.ones(3, np.float32), bevel=0.3, bw=4)
    cx, cy, r = 128, 176, 32
    for i in range(6):
        a = i * math.pi / 3 + math.pi / 6
        flake.line([(cx, cy), (cx + r * math.cos(a), cy + r * math.sin(a))], 5)
        for sfrac, L in ((0.5, 12), (0.78, 8)):
            px, py = cx + r * sfrac * math.cos(a), cy + r * sfrac * math.sin(a)
            for side in (-1, 1):
                b = a + side * math.pi / 4
                flake.line([(px, py), (px + L * math.cos(b), py + L * math.sin(b))], 3.5)
    flake.circle((cx, cy), 7)
    return k


def case_jungle(col, rng):
    k = Kit()
    wood = g_wood(rng, [tone(col, 0.35), tone(col, 0.55), tone(col, 0.75), tone(col, 0.9)], angle=90, freq=22, planks=0, warp_amt=1.0)
    iron = metal_fill(np.array([0.30, 0.28, 0.22], np.float32), 0.2)
    dome = ellipse_pts(128, 130, 98, 80, a0=180, a1=360, n=48)
    k(fill=wood, bevel=0.35).rect(30, 124, 226, 232, r=8)
    k(fill=tone(wood, 1.18), bevel=0.35).poly(dome)
    bands = k(fill=iron, bevel=0.5, bw=8)
    bands.rect(28, 122, 228, 136, r=3)
    for x0, x1 in ((66, 80), (176, 190)):
        top0 = 130 - 80 * math.sqrt(max(0, 1 - ((x0 - 128) / 98) ** 2))
        top1 = 130 - 80 * math.sqrt(max(0, 1 - ((x1 - 128) / 98) ** 2))
        bands.poly([(x0, top0), (x1, top1), (x1, 232), (x0, 232)])
    k(fill=metal_fill(np.array([0.90, 0.70, 0.28], np.float32), 0.4), bevel=0.55, bw=8).circle((128, 142), 15)
    k(fill=np.array([0.1, 0.07, 0.03], np.float32), bevel=0).circle((128, 139), 4).poly([(125, 141), (131, 141), (133, 152), (123, 152)])
    vine_col = tone(col, 0.55)
    leaf_col = lighten(col, 0.12)
    for path in (bez3((16, 214), (80, 150), (150, 210), (238, 118), 40), bez3((30, 96), (90, 40), (160, 120), (226, 60), 40)):
        k(fill=vine_col, bevel=0.4, bw=5).line(path, 6)
        leaves = k(fill=leaf_col, bevel=0.45, bw=8)
        for i in range(3, 40, 6):
            (x, y), (x2, y2) = path[i], path[i + 1]
            a = math.atan2(y2 - y, x2 - x) + (1.1 if (i // 6) % 2 == 0 else -1.1)
            leaves.poly(leaf_poly(x, y, 26, 9, a))
    k(fill=lighten(hexrgb("#ff5fa0"), 0.15), bevel=0.4, bw=6).poly(star_pts(204, 90, 13, 6, 5))
    k(fill=hexrgb("#ffe27a"), bevel=0.3, bw=4).circle((204, 90), 4)
    return k


def case_deep(col, rng):
    k = Kit()
    metal = vgrad(lighten(col, 0.25), tone(col, 0.6), 24, 230)
    metal = metal * (0.92 + 0.12 * fbm(rng, 6, 3))[..., None]
    brass = metal_fill(np.array([0.84, 0.62, 0.28], np.float32), 0.4)
    k(fill=brass, bevel=0.5, bw=6).ring((128, 24), 12, 6)
    k(fill=metal, bevel=0.4).poly(ellipse_pts(128, 112, 86, 84, a0=180, a1=360, n=48) + [(214, 112), (226, 212), (30, 212), (42, 112)])
    k(fill=tone(metal, 0.85), bevel=0.4).rect(20, 204, 236, 232, r=8)
    rv = k(fill=brass, bevel=0.6, bw=4)
    for i in range(9):
        rv.circle((36 + i * 23, 218), 3)
    glass = radial(hexrgb("#b8fff2"), hexrgb("#0b4a6a"), 118, 118, 46)
    k(fill=brass, bevel=0.55, bw=10).circle((128, 132), 50)
    k(fill=glass, bevel=0.3, bw=6).circle((128, 132), 38)
    fish = k(fill=hexrgb("#0b3552"), bevel=0, alpha=0.8)
    fish.poly(ellipse_pts(124, 138, 14, 7, n=24)).poly([(136, 138), (148, 130), (148, 146)])
    k(fill=np.ones(3, np.float32), bevel=0, alpha=0.55).poly(ellipse_pts(112, 116, 12, 6, deg=40, n=20))
    rv2 = k(fill=tone(brass, 0.85), bevel=0.6, bw=4)
    for i in range(12):
        a = 2 * math.pi * i / 12
        rv2.circle((128 + 44 * math.cos(a), 132 + 44 * math.sin(a)), 2.8)
    bub = k(fill=lighten(col, 0.75), bevel=0.2, bw=3, alpha=0.9)
    for x, y, r in ((214, 60, 7), (226, 36, 5), (206, 20, 4), (40, 48, 5)):
        bub.ring((x, y), r, r - 2)
    weed = k(fill=hexrgb("#3f9a5a"), bevel=0.4, bw=5)
    for x0, hgt in ((34, 70), (48, 50)):
        weed.line([(x0 + 6 * math.sin(t * 0.35), 212 - t) for t in range(0, hgt, 4)], 6)
    return k


def case_solar(col, rng):
    k = Kit()
    k(fill=lighten(col, 0.25), bevel=0.3, bw=8, emit=col, emit_amount=0.6).poly(star_pts(128, 128, 124, 86, 16, rot=-90))
    k(fill=lighten(hexrgb("#ffd24a"), 0.2), bevel=0.3, bw=8).poly(star_pts(128, 128, 108, 84, 16, rot=-90 + 180 / 16))
    sphere = radial(lighten(hexrgb("#fff0a0"), 0.3), tone(col, 0.55), 100, 96, 110)
    k(fill=sphere, bevel=0.25, bw=20).circle((128, 128), 78)
    xs = np.linspace(-76, 76, 40)
    top = [(128 + x, 114 + 16 * math.sqrt(1 - (x / 78) ** 2)) for x in xs]
    bot = [(128 + x, 136 + 16 * math.sqrt(1 - (x / 78) ** 2)) for x in xs[::-1]]
    k(fill=metal_fill(tone(col, 0.45), 0.3), bevel=0.5, bw=8).poly(top + bot)
    k(fill=metal_fill(np.array([0.98, 0.80, 0.30], np.float32), 0.4), bevel=0.55, bw=8).rect(114, 126, 142, 160, r=5)
    k(fill=metal_fill(hexrgb("#ff4a2a"), 0.6), bevel=0.6, bw=6).poly(star_pts(128, 143, 10, 4.5, 8))
    k(fill=np.ones(3, np.float32), bevel=0, alpha=0.5).poly(ellipse_pts(96, 88, 22, 11, deg=35, n=24))
    return k


def case_midnight(col, rng):
    k = Kit()
    steel = vgrad(lighten(col, 0.12), tone(col, 0.55), 30, 222) * (0.94 + 0.1 * fbm(rng, 8, 3))[..., None]
    silver = metal_fill(np.array([0.78, 0.80, 0.88], np.float32), 0.4)
    gold = metal_fill(np.array([0.95, 0.76, 0.30], np.float32), 0.4)
    k(fill=tone(steel, 0.5), bevel=0.4).rect(40, 214, 72, 236, r=3).rect(184, 214, 216, 236, r=3)
    k(fill=silver, bevel=0.5, bw=6).rect(20, 66, 36, 100, r=4).rect(20, 152, 36, 186, r=4)
    k(fill=steel, bevel=0.5, bw=18).rect(28, 28, 228, 222, r=18)
    k(fill=tone(steel, 1.15), bevel=0.45, bw=10).rect(44, 44, 212, 206, r=12)
    k(fill=silver, bevel=0.55, bw=10).circle((106, 126), 46)
    k(fill=tone(steel, 0.6), bevel=0.3, bw=6).circle((106, 126), 35)
    ticks = k(fill=lighten(col, 0.7), bevel=0)
    for i in range(24):
        a = 2 * math.pi * i / 24
        r0 = 27 if i % 3 == 0 else 30
        ticks.line([(106 + r0 * math.cos(a), 126 + r0 * math.sin(a)), (106 + 34 * math.cos(a), 126 + 34 * math.sin(a))], 2.2, caps=False)
    k(fill=silver, bevel=0.6, bw=8).circle((106, 126), 15)
    k(fill=gold, bevel=0.5, bw=4).poly([(100, 74), (112, 74), (106, 84)])
    wheel = k(fill=silver, bevel=0.55, bw=6)
    for i in range(3):
        a = -math.pi / 2 + 2 * math.pi * i / 3
        wheel.line([(180, 126), (180 + 26 * math.cos(a), 126 + 26 * math.sin(a))], 7)
        wheel.circle((180 + 27 * math.cos(a), 126 + 27 * math.sin(a)), 7)
    wheel.circle((180, 126), 10)
    moon = Layer("x")
    moon.circle((188, 66), 12)
    moon.circle((194, 61), 10, fill=0)
    m = k(fill=gold, bevel=0.4, bw=4)
    m.img = moon.img
    k(fill=gold, bevel=0.3, bw=3).poly(star_pts(164, 60, 6, 2.5, 4)).poly(star_pts(172, 82, 4, 1.8, 4))
    return k


def case_aurora(col, rng):
    k = Kit()
    gold = metal_fill(np.array([0.96, 0.78, 0.34], np.float32), 0.45)
    sky = g_aurora(rng, [tone(col, 0.16), col, lighten(col, 0.5), hexrgb("#a06bff")], curtains=2, stars=90)
    sky = np.clip(sky * 0.9 + 0.08, 0, 1)
    k(fill=tone(gold, 0.85), bevel=0.45, bw=8).poly([(70, 206), (186, 206), (204, 236), (52, 236)])
    k(fill=gold, bevel=0.5, bw=6).rect(58, 196, 198, 212, r=4)
    top, r_, br, bot, bl, l_ = (128, 12), (198, 60), (198, 168), (128, 204), (58, 168), (58, 60)
    mid = (128, 92)
    k(fill=tone(sky, 1.15), bevel=0.25, bw=8).poly([top, r_, mid, l_])
    k(fill=sky, bevel=0.25, bw=8).poly([l_, mid, bot, bl])
    k(fill=tone(sky, 0.75), bevel=0.25, bw=8).poly([mid, r_, br, bot])
    frame = k(fill=gold, bevel=0.5, bw=4)
    frame.line([top, r_, br, bot, bl, l_, top], 5)
    frame.line([l_, mid, r_], 3.5, caps=False)
    frame.line([mid, bot], 3.5, caps=False)
    k(fill=np.ones(3, np.float32), bevel=0, alpha=0.35).poly([(76, 66), (94, 58), (100, 150), (82, 158)])
    k(fill=metal_fill(hexrgb("#ff6bd8"), 0.6), bevel=0.6, bw=5).poly(star_pts(128, 204, 9, 5, 4, rot=0))
    return k


CASE_DRAWINGS = {
    "Starter Crate": case_starter, "Rusty Locker": case_rusty, "Neon Nights": case_neon,
    "Desert Mirage": case_desert, "Frostbite": case_frost, "Jungle Fever": case_jungle,
    "Deep Sea": case_deep, "Solar Flare": case_solar, "Midnight Vault": case_midnight,
    "Aurora Reserve": case_aurora,
}

CASE_SPARKLES = {"Aurora Reserve": [(214, 40, 14), (40, 110, 10), (208, 150, 9)], "Solar Flare": [], "Frostbite": [(220, 132, 10)],
                 "Midnight Vault": [], "Desert Mirage": [(196, 70, 10)]}


def draw_case(name, colour, rng):
    k = CASE_DRAWINGS[name](colour, rng)
    k.fit(margin=9.0, max_grow=1.1, centre=(127.5, 127.5))
    rgb, a = render_case_layers(k)
    if CASE_SPARKLES.get(name):
        srgb, sa = sparkle_layer(CASE_SPARKLES[name])
        rgb, a = over(rgb, a, srgb, sa)
    return reduce_rgba(rgb, a)


CASES = {name: (lambda n: (lambda col, rng: draw_case(n, col, rng)))(name) for name in CASE_DRAWINGS}


def draw_app_icon(size):
    rng = rng_for("app")
    k = Kit()
    plate = vgrad(hexrgb("#3a1f6e"), hexrgb("#140b2a"), 12, 244)
    k(fill=plate, bevel=0.3, bw=16).rect(10, 10, 246, 246, r=52)
    inner = Layer("clip").rect(16, 16, 240, 240, r=46)
    rarity_cols = ["#B0B8C4", "#5CC46A", "#3D8BFD", "#A659F2", "#F5A623", "#EE4B5A"]
    cx, cy = 128, 128
    for i in range(12):
        a0 = math.radians(-180 + i * 15 - 4)
        a1 = math.radians(-180 + i * 15 + 4) + math.radians(7)
        c = hexrgb(rarity_cols[i % 6])
        k(fill=radial(lighten(c, 0.35), mix(c, hexrgb("#2a1650"), 0.6), cx, cy, 130), bevel=0, edge=False, alpha=0.8, clip=inner).poly([(cx, cy), (cx + 150 * math.cos(a0), cy + 150 * math.sin(a0)), (cx + 150 * math.cos(a1), cy + 150 * math.sin(a1))])
    k(fill=hexrgb("#fff3c0"), bevel=0, edge=False, emit=hexrgb("#ffd86a"), emit_sigma=10, alpha=0.9).poly(ellipse_pts(128, 130, 62, 20, n=40))
    wood = g_wood(rng, [hexrgb("#4a2410"), hexrgb("#7a3e1c"), hexrgb("#a85a2a"), hexrgb("#c8783a")], angle=0, freq=12)
    gold = metal_fill(np.array([0.98, 0.78, 0.30], np.float32), 0.45)
    k(fill=tone(wood, 0.55), bevel=0.3).poly([(62, 130), (194, 130), (184, 88), (72, 88)])
    k(fill=gold, bevel=0.5, bw=6).rect(68, 84, 188, 94, r=4)
    k(fill=wood, bevel=0.4).rect(56, 130, 200, 212, r=10)
    k(fill=gold, bevel=0.5, bw=6).rect(52, 126, 204, 140, r=5).rect(84, 130, 98, 212).rect(158, 130, 172, 212)
    k(fill=gold, bevel=0.55, bw=8).rect(114, 146, 142, 178, r=6)
    k(fill=np.array([0.15, 0.08, 0.04], np.float32), bevel=0).circle((128, 158), 4).poly([(125, 160), (131, 160), (133, 170), (123, 170)])
    rgb, a = render_case_layers(k, outline_px=0.0)
    srgb, sa = sparkle_layer([(196, 62, 18), (62, 70, 12), (208, 118, 9)])
    rgb, a = over(rgb, a, srgb, sa)
    img = reduce_rgba(rgb, a)
    if size != OUT:
        img = img.resize((size, size), Image.LANCZOS)
    return img


# ----------------------------------------------------------------------------------------------
# driver


def slug(text):
    return "".join(c.lower() if c.isalnum() else "-" for c in text).strip("-")


def save_png(img, rel):
    path = CONTENT / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    img.save(path, optimize=True)
    return rel


def job_skin(args):
    case_name, skin_name, rarity, rarity_col, icon = args
    item, finish = [p.strip() for p in skin_name.split("|")]
    pattern, pal = make_pattern(case_name, finish)
    img = render_item(item, pattern, pal, rarity, hexrgb(rarity_col), rng_for("skin", case_name, skin_name))
    return save_png(img, icon)


def job_case(args):
    case_name, colour, icon = args
    img = CASES[case_name](hexrgb(colour), rng_for("case", case_name))
    return save_png(img, icon)


def job_app(args):
    size, rel = args
    return save_png(draw_app_icon(size), rel)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--only", default="", help="only icons whose path contains this text")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = ap.parse_args()
    catalog = json.loads((CONTENT / "catalog.json").read_text(encoding="utf-8"))
    rarities = catalog["rarities"]
    skins, cases = [], []
    for case in catalog["cases"]:
        cases.append((case["caseName"], case["mainColor"], case["icon"]))
        for skin in case["skins"]:
            r = skin["rarityIndex"]
            skins.append((case["caseName"], skin["skinName"], r, rarities[r]["mainColor"], skin["icon"]))
    apps = [(256, "icons/app.png")]
    jobs = [(job_case, c) for c in cases] + [(job_app, a) for a in apps] + [(job_skin, s) for s in skins]
    jobs = [j for j in jobs if args.only in j[1][-1]]
    with Pool(args.jobs) as pool:
        for rel in pool.imap_unordered(run_job, jobs):
            print("wrote content/" + rel)


def run_job(job):
    fn, a = job
    return fn(a)


if __name__ == "__main__":
    sys.exit(main())
