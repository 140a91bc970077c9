"""Small helpers shared by the art generators of Tiny Bakery.

Every sprite is written as plain SVG text that renders through SDL2_image (nanosvg):
percentage gradients only, fill-opacity instead of rgba(), no <use>, no clipPath, no <text>,
no radial fx/fy, no group opacity.  1 world unit = 100 viewBox units.

Each file has the same layout so that tools can pick it apart again:
    <svg ...>
    <defs>...</defs>
    <g id="art">...</g>
    </svg>
"""
import math
import os
import re

OL = "#5a3a2a"          # outline colour (dark warm brown)
SW = 4                  # outline width = 0.04 units
HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "art"))


# ------------------------------------------------------------------ colour
def _rgb(c):
    c = c.lstrip("#")
    if len(c) == 3:
        c = "".join(ch * 2 for ch in c)
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex(*[ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def light(c, t=0.35):
    return mix(c, "#ffffff", t)


def dark(c, t=0.25):
    return mix(c, "#3a2418", t)


# ------------------------------------------------------------------ sprite
class Sprite:
    def __init__(self, name, w, h):
        self.name, self.w, self.h = name, w, h
        self.defs = []
        self.body = []
        self._n = 0

    # gradients (percentage coordinates only)
    def lin(self, stops, x1=0, y1=0, x2=0, y2=100):
        """Linear gradient; stops = list of colours or (offset%, colour[, opacity])."""
        self._n += 1
        gid = "%s_g%d" % (self.name, self._n)
        self.defs.append('<linearGradient id="%s" x1="%s%%" y1="%s%%" x2="%s%%" y2="%s%%">%s</linearGradient>'
                         % (gid, x1, y1, x2, y2, _stops(stops)))
        return "url(#%s)" % gid

    def shade(self, c, hi=0.35, lo=0.12):
        """The house shading: light from the top left, a little darker bottom right."""
        return self.lin([(0, light(c, hi)), (55, c), (100, dark(c, lo))], 0, 0, 45, 100)

    def vshade(self, c, hi=0.3, lo=0.12):
        return self.lin([(0, light(c, hi)), (60, c), (100, dark(c, lo))])

    def rad(self, stops, cx=50, cy=50, r=50):
        self._n += 1
        gid = "%s_g%d" % (self.name, self._n)
        self.defs.append('<radialGradient id="%s" cx="%s%%" cy="%s%%" r="%s%%">%s</radialGradient>'
                         % (gid, cx, cy, r, _stops(stops)))
        return "url(#%s)" % gid

    def add(self, *parts):
        self.body.extend(parts)
        return self

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="0 0 %g %g">\n'
                '<defs>%s</defs>\n<g id="art">\n%s\n</g>\n</svg>\n'
                % (self.w, self.h, self.w, self.h, "\n".join(self.defs), "\n".join(self.body)))

    def save(self, folder=ART):
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, self.name + ".svg"), "w") as f:
            f.write(self.text())
        return self


def _stops(stops):
    out = []
    n = len(stops)
    for i, s in enumerate(stops):
        if isinstance(s, str):
            s = (100.0 * i / max(1, n - 1), s)
        off, col = s[0], s[1]
        op = ' stop-opacity="%g"' % s[2] if len(s) > 2 else ""
        out.append('<stop offset="%g%%" stop-color="%s"%s/>' % (off, col, op))
    return "".join(out)


# ------------------------------------------------------------------ shape snippets
def st(w=SW, col=OL):
    return 'stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (col, w)


def _st(w, extra):
    """Outline attributes; a stroke="..." inside extra picks the outline colour."""
    m = re.search(r'(^|\s)stroke="([^"]*)"', extra)
    col = OL
    if m:
        col = m.group(2)
        extra = extra[:m.start()] + extra[m.end():]
    return (st(w, col) if w else 'stroke="none"'), extra


def path(d, fill, w=SW, extra=""):
    s, extra = _st(w, extra)
    return '<path d="%s" fill="%s" %s %s/>' % (d, fill, s, extra)


def circle(cx, cy, r, fill, w=SW, extra=""):
    s, extra = _st(w, extra)
    return '<circle cx="%g" cy="%g" r="%g" fill="%s" %s %s/>' % (cx, cy, r, fill, s, extra)


def ellipse(cx, cy, rx, ry, fill, w=SW, extra=""):
    s, extra = _st(w, extra)
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s %s/>' % (cx, cy, rx, ry, fill, s, extra)


def rect(x, y, w_, h_, r, fill, w=SW, extra=""):
    s, extra = _st(w, extra)
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" ry="%g" fill="%s" %s %s/>' % (
        x, y, w_, h_, r, r, fill, s, extra)


def hi(d, op=0.45):
    """A white highlight path (no outline)."""
    return '<path d="%s" fill="#ffffff" fill-opacity="%g" stroke="none"/>' % (d, op)


def hi_ell(cx, cy, rx, ry, op=0.45, rot=0):
    tr = ' transform="rotate(%g %g %g)"' % (rot, cx, cy) if rot else ""
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#ffffff" fill-opacity="%g" stroke="none"%s/>' % (
        cx, cy, rx, ry, op, tr)


def shadow_ell(cx, cy, rx, ry, op=0.18):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#3a2418" fill-opacity="%g" stroke="none"/>' % (
        cx, cy, rx, ry, op)


def line(x1, y1, x2, y2, col=OL, w=SW, extra=""):
    return '<path d="M%g %g L%g %g" fill="none" %s %s/>' % (x1, y1, x2, y2, st(w, col), extra)


def stroke_path(d, col=OL, w=SW, extra=""):
    return '<path d="%s" fill="none" %s %s/>' % (d, st(w, col), extra)


def g(body, transform=""):
    t = ' transform="%s"' % transform if transform else ""
    return "<g%s>\n%s\n</g>" % (t, "\n".join(body) if isinstance(body, list) else body)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def frost(sprite, cx, cy, rx, ry, seed):
    """A frozen look over an ellipse: a cool blue veil, white frost specks and two sparkles."""
    import random
    rnd = random.Random(seed)
    sprite.add(ellipse(cx, cy, rx, ry, "#bfe6ff", 0, 'fill-opacity="0.38"'))
    for _ in range(22):
        a, r = rnd.uniform(0, 2 * math.pi), rnd.uniform(0.15, 0.95)
        sprite.add(circle(cx + rx * r * math.cos(a), cy + ry * r * math.sin(a), rnd.uniform(1, 2.2), "#ffffff", 0,
                          'fill-opacity="0.85"'))
    for x, y, r in ((cx - rx * 0.55, cy - ry * 0.35, rx * 0.11), (cx + rx * 0.5, cy + ry * 0.1, rx * 0.08)):
        sprite.add(path(round_poly(star_points(x, y, r, r * 0.28, 4, -90), 0.6), "#ffffff", 1.5, 'stroke="#8fd0f5"'))


def round_poly(pts, rad):
    """Closed path through pts with rounded corners (quadratic corners of size rad)."""
    n = len(pts)
    d = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        def towards(a, b, dist):
            dx, dy = b[0] - a[0], b[1] - a[1]
            L = math.hypot(dx, dy) or 1
            dd = min(dist, L / 2.0)
            return (a[0] + dx / L * dd, a[1] + dy / L * dd)
        a = towards(p1, p0, rad)
        b = towards(p1, p2, rad)
        d.append(("M" if i == 0 else "L") + "%.1f %.1f" % a)
        d.append("Q%.1f %.1f %.1f %.1f" % (p1[0], p1[1], b[0], b[1]))
    return " ".join(d) + " Z"


def star_path(cx, cy, r_out, r_in=None, rad=None, n=5):
    r_in = r_in if r_in is not None else r_out * 0.5
    rad = rad if rad is not None else r_out * 0.12
    return round_poly(star_points(cx, cy, r_out, r_in, n), rad)


def heart_path(cx, cy, s):
    """Heart of width ~2s centred at cx,cy."""
    return ("M{0:.1f} {1:.1f} C{2:.1f} {3:.1f} {4:.1f} {5:.1f} {0:.1f} {6:.1f} "
            "C{7:.1f} {5:.1f} {8:.1f} {3:.1f} {0:.1f} {1:.1f} Z").format(
        cx, cy + s * 0.9, cx - s * 1.1, cy + s * 0.2, cx - s * 1.0, cy - s * 0.9, cy - s * 0.35,
        cx + s * 1.0, cx + s * 1.1)


def face(cx, cy, s, eye_col="#3a2418", cheeks="#ff9aa8", mouth_w=None, eye_dx=None, eye_y=None, mouth_y=None):
    """Big friendly eyes with shine, rosy cheeks and a smile; s = head radius."""
    ex = eye_dx if eye_dx is not None else s * 0.36
    ey = cy + (eye_y if eye_y is not None else -s * 0.05)
    er = s * 0.17
    mw = mouth_w if mouth_w is not None else s * 0.28
    out = []
    for sx in (-1, 1):
        x = cx + sx * ex
        out.append(ellipse(x, ey, er, er * 1.2, eye_col, 0))
        out.append(circle(x - er * 0.35, ey - er * 0.45, er * 0.42, "#ffffff", 0))
        out.append(circle(x + er * 0.35, ey + er * 0.4, er * 0.17, "#ffffff", 0))
        out.append(ellipse(cx + sx * ex * 1.45, ey + s * 0.3, s * 0.15, s * 0.09, cheeks, 0, 'fill-opacity="0.7"'))
    my = cy + (mouth_y if mouth_y is not None else s * 0.3)
    out.append(path("M%g %g Q%g %g %g %g Q%g %g %g %g Z" % (
        cx - mw, my, cx, my + mw * 1.25, cx + mw, my, cx, my + mw * 0.35, cx - mw, my), "#c0504a", s * 0.06))
    out.append(ellipse(cx, my + mw * 0.45, mw * 0.36, mw * 0.13, "#ff8c8c", 0))
    return out


# ------------------------------------------------------------------ geometry
def rrect_poly(x, y, w, h, r, steps=6):
    """Polygon approximating a rounded rectangle (clockwise in screen space)."""
    pts = []
    for cx, cy, a0 in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)):
        for i in range(steps + 1):
            a = math.radians(a0 + 90.0 * i / steps)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def ellipse_poly(cx, cy, rx, ry, n=48):
    return [(cx + rx * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n)) for i in range(n)]


def clip_convex(subject, clip):
    """Sutherland-Hodgman: subject polygon clipped by a convex polygon."""
    def area(p):
        return sum(p[i - 1][0] * p[i][1] - p[i][0] * p[i - 1][1] for i in range(len(p)))
    orient = 1 if area(clip) > 0 else -1
    def inside(p, a, b):
        return orient * ((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])) >= 0
    def inter(p, q, a, b):
        x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
        x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
        den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        if abs(den) < 1e-12:
            return q
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))
    out = list(subject)
    for i in range(len(clip)):
        a, b = clip[i - 1], clip[i]
        inp, out = out, []
        if not inp:
            break
        s = inp[-1]
        for e in inp:
            if inside(e, a, b):
                if not inside(s, a, b):
                    out.append(inter(s, e, a, b))
                out.append(e)
            elif inside(s, a, b):
                out.append(inter(s, e, a, b))
            s = e
    return out


def poly_d(pts):
    return "M" + " L".join("%.1f %.1f" % p for p in pts) + " Z" if pts else ""


def stripes_in(clip, x0, x1, y0, y1, width, gap, slant, fill, op=1.0):
    """Diagonal stripes clipped to a convex polygon; returns svg path elements."""
    out = []
    x = x0 - abs(slant) - width
    while x < x1 + abs(slant):
        band = [(x, y0), (x + width, y0), (x + width + slant, y1), (x + slant, y1)]
        c = clip_convex(band, clip)
        if len(c) >= 3:
            out.append('<path d="%s" fill="%s" fill-opacity="%g" stroke="none"/>' % (poly_d(c), fill, op))
        x += width + gap
    return out


# ------------------------------------------------------------------ composition
import re


def load_parts(name, prefix=None, folder=ART):
    """Read a generated sprite back: (width, height, defs, body) with ids made unique by prefix."""
    with open(os.path.join(folder, name + ".svg")) as f:
        t = f.read()
    w = float(re.search(r'width="([0-9.]+)"', t).group(1))
    h = float(re.search(r'height="([0-9.]+)"', t).group(1))
    defs = re.search(r"<defs>(.*?)</defs>", t, re.S).group(1)
    body = re.search(r'<g id="art">(.*)</g>\s*</svg>', t, re.S).group(1)
    p = prefix or name
    defs = re.sub(r'id="([^"]+)"', lambda m: 'id="%s_%s"' % (p, m.group(1)), defs)
    body = re.sub(r"url\(#([^)]+)\)", lambda m: "url(#%s_%s)" % (p, m.group(1)), body)
    return w, h, defs, body


def place(sprite, name, x, y, scale=1.0, prefix=None, rot=0):
    """Inline sprite `name` into `sprite` with its top-left at (x, y) and a scale."""
    w, h, defs, body = load_parts(name, prefix or "%s_%d" % (name, len(sprite.defs)))
    sprite.defs.append(defs)
    tr = "translate(%g %g) scale(%g)" % (x, y, scale)
    if rot:
        tr = "translate(%g %g) rotate(%g) translate(%g %g) scale(%g)" % (
            x + w * scale / 2, y + h * scale / 2, rot, -w * scale / 2, -h * scale / 2, scale)
    sprite.add(g(body, tr))
    return w * scale, h * scale


def smooth_d(pts, closed=True, k=1.0 / 6):
    """Catmull-Rom spline through pts as cubic Beziers."""
    n = len(pts)
    if n < 3:
        return poly_d(pts)
    d = ["M%.1f %.1f" % pts[0]]
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[i - 1] if (closed or i > 0) else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else pts[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        d.append("C%.1f %.1f %.1f %.1f %.1f %.1f" % (c1 + c2 + p2))
    return " ".join(d) + (" Z" if closed else "")


def wobble_ellipse(cx, cy, rx, ry, n=24, amp=0.0, waves=6, phase=0.0, drips=(), drip_len=0.0):
    """Points on an ellipse with a wavy edge; drips = list of angles (deg, 90 = bottom) that hang down."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        f = 1 + amp * math.sin(waves * a + phase)
        x, y = cx + rx * f * math.cos(a), cy + ry * f * math.sin(a)
        deg = math.degrees(a) % 360
        for dr in drips:
            dd = min(abs(deg - dr), 360 - abs(deg - dr))
            if dd < 360.0 / n * 0.6:
                y += drip_len
        pts.append((x, y))
    return pts


def union(sprite, shapes, w=SW, col=OL):
    """Several shapes drawn as one outlined blob: thick outlines first, then the fills on top.
    shapes = list of (d, fill[, inner_stroke_colour])."""
    for sh in shapes:
        sprite.add('<path d="%s" fill="%s" %s/>' % (sh[0], col, st(2 * w, col)))
    for sh in shapes:
        if len(sh) > 2 and sh[2]:
            sprite.add('<path d="%s" fill="%s" %s/>' % (sh[0], sh[1], st(2.2, sh[2])))
        else:
            sprite.add('<path d="%s" fill="%s" stroke="none"/>' % (sh[0], sh[1]))


def ell_d(cx, cy, rx, ry):
    return "M%g %g A%g %g 0 1 0 %g %g A%g %g 0 1 0 %g %g Z" % (cx - rx, cy, rx, ry, cx + rx, cy, rx, ry, cx - rx, cy)


def drip_d(x, y0, w, L):
    """A rounded drip hanging from y0 (top) down to y0+L, width w."""
    r = w / 2.0
    return "M%g %g L%g %g A%g %g 0 0 0 %g %g L%g %g Z" % (x - r, y0, x - r, y0 + L - r, r, r, x + r, y0 + L - r, x + r, y0)
