"""Ships the TrueType fonts and draws the two bitmap fonts (BMFont text format with a PNG page).

The TrueType files are copied unchanged from Debian's font packages (their licences allow shipping;
see assets/LICENSES.md). The bitmap fonts are rendered from the display face."""
import os
import shutil

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

from common import ASSETS, FONT_DISPLAY, save_png, write_text

FONT_DIR = os.path.join(ASSETS, "fonts")

# shipped name -> file of the Debian package (package in the comment)
TTF_SOURCES = {
    "font_kronika.ttf": "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",        # fonts-comfortaa
    "font_clearsans.ttf": "/usr/share/fonts/truetype/clear-sans/ClearSans-Regular.ttf",  # fonts-clear-sans
    "font_fallback_cjk.ttf": "/usr/share/fonts-droid-fallback/truetype/DroidSansFallback.ttf",  # fonts-droid-fallback
    "font_fallback_thai.ttf": "/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf",    # fonts-noto-core
}

# Digits and the punctuation score, time and count labels can show.
BITMAP_CHARS = " !#%*+,-./0123456789:?x"


def copy_ttfs():
    for name, source in TTF_SOURCES.items():
        target = os.path.join(FONT_DIR, name)
        with open(source, "rb") as f:
            data = f.read()
        if not os.path.exists(target) or open(target, "rb").read() != data:
            shutil.copyfile(source, target)


class GlyphStyle:
    def __init__(self, size, outline, shadow, fill):
        self.size = size          # em size in pixels
        self.outline = outline    # outline width in pixels (0: none)
        self.shadow = shadow      # drop shadow offset in pixels (0: none)
        self.fill = fill          # function (height) -> array of shape (height, 1, 3)


def white_fill(h):
    return np.full((h, 1, 3), 255.0)


def warm_gradient_fill(h):
    top = np.array([255.0, 244.0, 140.0])
    mid = np.array([255.0, 196.0, 40.0])
    bottom = np.array([245.0, 120.0, 10.0])
    t = np.linspace(0.0, 1.0, h)[:, None]
    upper = top + (mid - top) * np.clip(t / 0.5, 0, 1)
    lower = mid + (bottom - mid) * np.clip((t - 0.5) / 0.5, 0, 1)
    colour = np.where(t < 0.5, upper, lower)
    return colour[:, None, :]


OUTLINE_COLOUR = np.array([125.0, 58.0, 4.0])


def render_glyph(font, ch, style, line_h):
    """One glyph cell of height line_h: fill, outline and shadow composited, straight alpha."""
    pad = style.outline + style.shadow + 2
    adv = font.getlength(ch)
    w = int(np.ceil(adv)) + 2 * pad
    h = line_h + 2 * pad
    fill_mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(fill_mask).text((pad, pad), ch, font=font, fill=255)
    out = np.zeros((h, w, 4))
    fm = np.asarray(fill_mask, dtype=np.float64) / 255.0
    if style.outline:
        stroke_mask = Image.new("L", (w, h), 0)
        ImageDraw.Draw(stroke_mask).text((pad, pad), ch, font=font, fill=255,
                                          stroke_width=style.outline, stroke_fill=255)
        sm = np.asarray(stroke_mask, dtype=np.float64) / 255.0
    else:
        sm = fm
    if style.shadow:
        shadow = Image.fromarray((sm * 255).astype(np.uint8)).filter(ImageFilter.GaussianBlur(0.8))
        sh = np.roll(np.asarray(shadow, dtype=np.float64) / 255.0, style.shadow, axis=0) * 0.45
        out[..., :3] = np.array([70.0, 35.0, 0.0])
        out[..., 3] = sh
    if style.outline:
        out = over(out, OUTLINE_COLOUR, sm)
    # the fill colour runs from the top of the digits to the baseline
    top, bottom = font.getbbox("0")[1], font.getbbox("0")[3]
    band = style.fill(max(bottom - top, 1))
    rows = np.clip(np.arange(h) - pad - top, 0, len(band) - 1)
    fill_rgb = np.broadcast_to(band[rows], (h, w, 3))
    out = over(out, fill_rgb, fm)
    return out, adv + style.outline * 0.75, pad


def over(dst, rgb, alpha):
    a = alpha[..., None]
    da = dst[..., 3:4]
    oa = a + da * (1 - a)
    rgb_out = np.where(oa > 0, (rgb * a + dst[..., :3] * da * (1 - a)) / np.maximum(oa, 1e-9), 0)
    return np.concatenate([rgb_out, oa], axis=2)


def trim_columns(cell):
    """Bounding box of the non-transparent part: (x0, y0, x1, y1), or None."""
    ys, xs = np.nonzero(cell[..., 3] > 1.0 / 255.0)
    if len(xs) == 0:
        return None
    return xs.min(), ys.min(), xs.max() + 1, ys.max() + 1


def make_bitmap_font(name, style):
    font = ImageFont.truetype(FONT_DISPLAY, style.size)
    ascent, descent = font.getmetrics()
    line_h = ascent + descent
    glyphs = []
    for ch in BITMAP_CHARS:
        cell, adv, pad = render_glyph(font, ch, style, line_h)
        glyphs.append((ch, cell, adv, pad))
    # simple shelf packing into a power-of-two page
    page_w = 256
    x = y = 1
    shelf = 0
    places = []
    for ch, cell, adv, pad in glyphs:
        box = trim_columns(cell)
        if box is None:
            places.append((ch, None, adv, pad, (0, 0, 0, 0)))
            continue
        x0, y0, x1, y1 = box
        gw, gh = x1 - x0, y1 - y0
        if x + gw + 1 > page_w:
            x, y, shelf = 1, y + shelf + 1, 0
        places.append((ch, (x, y), adv, pad, box))
        x += gw + 2
        shelf = max(shelf, gh)
    page_h = 32
    while page_h < y + shelf + 1:
        page_h *= 2
    page = np.zeros((page_h, page_w, 4))
    lines = []
    for (ch, cell, adv, pad), (_, at, _, _, box) in zip(glyphs, places):
        if at is None:
            lines.append((ord(ch), 0, 0, 0, 0, 0, 0, int(round(adv))))
            continue
        x0, y0, x1, y1 = box
        px, py = at
        page[py:py + y1 - y0, px:px + x1 - x0] = cell[y0:y1, x0:x1]
        lines.append((ord(ch), px, py, x1 - x0, y1 - y0, x0 - pad, y0 - pad, int(round(adv))))
    rgba = np.concatenate([page[..., :3], page[..., 3:4] * 255.0], axis=2)
    image = Image.fromarray(np.clip(np.round(rgba), 0, 255).astype(np.uint8), "RGBA")
    save_png(image, os.path.join(FONT_DIR, name + ".png"))
    out = ['info face="Wobbleparade %s" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 '
           'smooth=1 aa=1 padding=0,0,0,0 spacing=2,2 outline=%d' % (name, style.size, style.outline),
           'common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 alphaChnl=0 '
           'redChnl=0 greenChnl=0 blueChnl=0' % (line_h, ascent, page_w, page_h),
           'page id=0 file="%s.png"' % name,
           'chars count=%d' % len(lines)]
    for cid, px, py, w, h, xo, yo, adv in lines:
        out.append('char id=%-4d x=%-5d y=%-5d width=%-5d height=%-5d xoffset=%-5d yoffset=%-5d '
                   'xadvance=%-5d page=0  chnl=15' % (cid, px, py, w, h, xo, yo, adv))
    out.append('kernings count=0')
    write_text(os.path.join(FONT_DIR, name + ".fnt"), "\n".join(out) + "\n")


def main():
    copy_ttfs()
    make_bitmap_font("font_kroika_white_32", GlyphStyle(32, 0, 2, white_fill))
    make_bitmap_font("font_kroika_gradient_52", GlyphStyle(52, 4, 3, warm_gradient_fill))


if __name__ == "__main__":
    main()
