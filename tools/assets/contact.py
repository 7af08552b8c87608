"""Contact sheets for review: every picture on a cell of its own with its name under it."""
from PIL import Image, ImageDraw, ImageFont

from common import FONT_DISPLAY, save_png

BACKGROUND = (235, 230, 220, 255)
CELL_BACKGROUND = (254, 250, 245, 255)
CHECKER = ((214, 210, 202, 255), (228, 224, 216, 255))
TEXT = (130, 80, 5, 255)


def checkerboard(w, h, step=8):
    board = Image.new("RGBA", (w, h), CHECKER[0])
    draw = ImageDraw.Draw(board)
    for y in range(0, h, step):
        for x in range((y // step) % 2 * step, w, 2 * step):
            draw.rectangle([x, y, x + step - 1, y + step - 1], fill=CHECKER[1])
    return board


def contact_sheet(items, path, cell=(160, 150), columns=8, fit=None, title=None, checker=True):
    """items: (name, RGBA image) or (name, image, note); the note (default: the size) is the second line.
    Pictures larger than the cell (or than fit) are scaled down."""
    font = ImageFont.truetype(FONT_DISPLAY, 12)
    title_font = ImageFont.truetype(FONT_DISPLAY, 22)
    cw, ch = cell
    rows = (len(items) + columns - 1) // columns
    top = 44 if title else 8
    sheet = Image.new("RGBA", (columns * cw + 8, rows * ch + top + 8), BACKGROUND)
    draw = ImageDraw.Draw(sheet)
    if title:
        draw.text((12, 10), title, font=title_font, fill=TEXT)
    box_w, box_h = cw - 8, ch - 40
    for i, (name, image, *note) in enumerate(items):
        x = 8 + (i % columns) * cw
        y = top + (i // columns) * ch
        back = checkerboard(box_w, box_h) if checker else Image.new("RGBA", (box_w, box_h), CELL_BACKGROUND)
        sheet.alpha_composite(back, (x, y))
        limit_w, limit_h = (fit, fit) if fit else (box_w - 4, box_h - 4)
        scale = min(1.0, limit_w / image.width, limit_h / image.height)
        if not fit and max(image.size) <= 48:
            scale = 2.0  # small pieces are shown twice as large (the size line says the real one)
        shown = image
        if scale != 1.0:
            shown = image.resize((max(1, round(image.width * scale)), max(1, round(image.height * scale))),
                                 Image.LANCZOS)
        sheet.alpha_composite(shown, (x + (box_w - shown.width) // 2, y + (box_h - shown.height) // 2))
        label = name
        while draw.textlength(label, font=font) > box_w and len(label) > 4:
            label = label[:-2] + "…"
        draw.text((x + 2, y + box_h + 3), label, font=font, fill=TEXT)
        size = note[0] if note else "%d x %d%s" % (image.size + ("  (shown 2x)" if scale == 2.0 else "",))
        draw.text((x + 2, y + box_h + 18), size, font=font, fill=(169, 116, 62, 255))
    save_png(sheet.convert("RGB"), path)
