"""Draws the application icon (packaging/icons/<N>x<N>/com.tavik.wobbleparade.png) in the usual sizes.

The icon is a board of the game: three spot pictures linked by the trace line on the cream board,
over the sky. Each size is rendered from the vector drawing at its own pixel size, so the small ones
stay sharp; below 64 px only the middle picture is kept, which still reads at 16 px."""
import os
import re

from common import ART, ROOT, render_svg, save_png
from make_ui import BLUE, CREAM, ORANGE, WHITE
from svg import circle, doc, linear, rect

APP_ID = "com.tavik.wobbleparade"
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
DESIGN = 512                      # drawing units; every size scales the same drawing
RUN = ("cat", "star", "cherries")
SKY_TOP, SKY_BOTTOM = (150, 238, 255), (70, 196, 236)
BOARD_EDGE = (235, 230, 220)


def picture(name, cx, cy, size):
    """The Twemoji drawing of a spot picture, placed as a nested SVG centred on (cx, cy)."""
    with open(os.path.join(ART, "spots", "twemoji", name + ".svg"), encoding="utf-8") as f:
        art = f.read()
    return re.sub(r"^<svg [^>]*?viewBox=", '<svg x="%g" y="%g" width="%g" height="%g" viewBox='
                  % (cx - size / 2, cy - size / 2, size, size), art, count=1)


def tile(cx, cy, radius):
    ring = circle(cx, cy, radius * 0.93, fill="none", stroke=ORANGE["bottom"], stroke_width=radius * 0.1)
    return circle(cx, cy + radius * 0.06, radius, fill=BOARD_EDGE) + circle(cx, cy, radius, fill=WHITE) + ring


def trace(points, width):
    d = "M" + " L".join("%g %g" % p for p in points)
    glow = '<path d="%s" fill="none" stroke="rgb(255,170,40)" stroke-opacity="0.75" stroke-width="%g" ' \
           'stroke-linecap="round" stroke-linejoin="round"/>' % (d, width)
    core = '<path d="%s" fill="none" stroke="rgb(255,252,230)" stroke-width="%g" stroke-linecap="round" ' \
           'stroke-linejoin="round"/>' % (d, width * 0.35)
    return glow + core


def drawing(small):
    defs = linear("sky", [(0, SKY_TOP), (1, SKY_BOTTOM)])
    body = rect(16, 16, 480, 480, 104, fill="url(#sky)", stroke=BLUE["edge"], stroke_width=10)
    body += rect(60, 60, 392, 392, 64, fill=BOARD_EDGE) + rect(60, 52, 392, 392, 64, fill=CREAM)
    if small:
        body += tile(256, 248, 150) + picture(RUN[1], 256, 248, 220)
    else:
        centres = [(150, 354), (256, 248), (362, 142)]
        body += "".join(tile(x, y, 66) for x, y in centres) + trace(centres, 40)
        body += "".join(picture(name, x, y, 92) for name, (x, y) in zip(RUN, centres))
    return doc(DESIGN, DESIGN, body, defs)


def main():
    for size in SIZES:
        image = render_svg(drawing(size < 64), size, size)
        save_png(image, os.path.join(ROOT, "packaging", "icons", "%dx%d" % (size, size), APP_ID + ".png"))


if __name__ == "__main__":
    main()
