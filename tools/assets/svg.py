"""Small SVG vocabulary for the UI art: shapes, gradients, shadows and text as glyph outlines."""
import math

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

from common import FONT_DISPLAY, render_svg


def rgb(c, alpha=None):
    s = "rgb(%d,%d,%d)" % tuple(c[:3])
    return s if alpha is None else s + '" fill-opacity="%g' % alpha


def doc(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%d" height="%d" viewBox="0 0 %d %d"><defs>%s</defs>%s</svg>' % (w, h, w, h, defs, body))


def render(w, h, body, defs=""):
    return render_svg(doc(w, h, body, defs), w, h)


def attrs(kw):
    out = []
    for k, v in kw.items():
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, tuple):
            v = "rgb(%d,%d,%d)" % v[:3]
        out.append('%s="%s"' % (k, v))
    return " ".join(out)


def rect(x, y, w, h, r=0, **kw):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" ry="%g" %s/>' % (x, y, w, h, r, r, attrs(kw))


def circle(cx, cy, r, **kw):
    return '<circle cx="%g" cy="%g" r="%g" %s/>' % (cx, cy, r, attrs(kw))


def ellipse(cx, cy, rx, ry, **kw):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" %s/>' % (cx, cy, rx, ry, attrs(kw))


def path(d, **kw):
    return '<path d="%s" %s/>' % (d, attrs(kw))


def group(body, **kw):
    return "<g %s>%s</g>" % (attrs(kw), body)


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox"):
    """stops: (offset, colour) or (offset, colour, opacity)."""
    s = "".join('<stop offset="%g" stop-color="rgb(%d,%d,%d)" stop-opacity="%g"/>'
                % (st[0], st[1][0], st[1][1], st[1][2], st[2] if len(st) > 2 else 1) for st in stops)
    return ('<linearGradient id="%s" x1="%g" y1="%g" x2="%g" y2="%g" gradientUnits="%s">%s</linearGradient>'
            % (gid, x1, y1, x2, y2, units, s))


def radial(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    s = "".join('<stop offset="%g" stop-color="rgb(%d,%d,%d)" stop-opacity="%g"/>'
                % (st[0], st[1][0], st[1][1], st[1][2], st[2] if len(st) > 2 else 1) for st in stops)
    return ('<radialGradient id="%s" cx="%g" cy="%g" r="%g" fx="%g" fy="%g">%s</radialGradient>'
            % (gid, cx, cy, r, cx if fx is None else fx, cy if fy is None else fy, s))


def blur(fid, sd):
    return ('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
            '<feGaussianBlur stdDeviation="%g"/></filter>' % (fid, sd))


def star_points(cx, cy, outer, inner, points=5, rotation=-90.0):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180.0 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def polygon_d(pts):
    return "M" + " L".join("%.2f,%.2f" % p for p in pts) + " Z"


def rounded_polygon_d(pts, radius):
    """A closed polygon whose corners are rounded by quadratic curves of about the given radius."""
    n = len(pts)
    out = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        d0 = math.dist(p0, p1)
        d2 = math.dist(p1, p2)
        r0 = min(radius, d0 / 2) / d0
        r2 = min(radius, d2 / 2) / d2
        a = (p1[0] + (p0[0] - p1[0]) * r0, p1[1] + (p0[1] - p1[1]) * r0)
        b = (p1[0] + (p2[0] - p1[0]) * r2, p1[1] + (p2[1] - p1[1]) * r2)
        out.append(("M" if i == 0 else "L") + "%.2f,%.2f Q%.2f,%.2f %.2f,%.2f" % (a + p1 + b))
    return " ".join(out) + " Z"


_fonts = {}


def _font(file):
    if file not in _fonts:
        _fonts[file] = TTFont(file)
    return _fonts[file]


def text_outline(text, size, x, baseline, font_file=FONT_DISPLAY, tracking=0.0, per_glyph=None):
    """SVG path data of text set in the display face; returns (d, width). per_glyph(i) may give a
    (dx, dy, rotation degrees) wobble for each letter."""
    font = _font(font_file)
    glyph_set = font.getGlyphSet()
    cmap = font.getBestCmap()
    scale = size / font["head"].unitsPerEm
    pen_x = 0.0
    parts = []
    for i, ch in enumerate(text):
        name = cmap[ord(ch)]
        adv = font["hmtx"][name][0]
        dx, dy, rot = per_glyph(i) if per_glyph else (0, 0, 0)
        pen = SVGPathPen(glyph_set)
        cx = adv / 2.0
        c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        # glyph units (y up) -> picture pixels (y down), turned clockwise about the letter's middle
        k = 0.35 * size
        px0 = x + pen_x * scale + dx + scale * cx
        py0 = baseline + dy - k
        m = (c * scale, s * scale, s * scale, -c * scale,
             px0 - c * scale * cx - s * k, py0 - s * scale * cx + c * k)
        glyph_set[name].draw(TransformPen(pen, m))
        parts.append(pen.getCommands())
        pen_x += adv + tracking / scale
    return " ".join(parts), pen_x * scale


def text_width(text, size, font_file=FONT_DISPLAY, tracking=0.0):
    return text_outline(text, size, 0, 0, font_file, tracking)[1]
