"""Review mock-ups: the title, playing and results screens composed from the drawn frames at the places
and sizes the screens use (nine-slice frames stretched with their cap insets). Writes docs/assets/."""
import os

from PIL import Image, ImageDraw, ImageFont

from common import ASSETS, DOCS, FONT_DISPLAY, WORK, save_png

W, H = 640, 960
FRAMES = os.path.join(WORK, "frames")

INSETS = {  # x, y, width, height from the top-left corner
    "ui_3parts_hud_inner.png": (23, 25, 1, 2), "ui_3parts_hud_bg.png": (34, 49, 2, 2),
    "ui_9parts_bg.png": (25, 23, 1, 2), "ui_9parts_whitebox.png": (15, 18, 1, 2),
    "ui_9parts_selection.png": (13, 13, 2, 1), "ui_3parts_orange.png": (32, 32, 1, 2),
    "ui_3parts_blue.png": (32, 32, 1, 2), "ui_3parts_orange_small.png": (21, 20, 1, 2),
    "ui_3parts_blue_small.png": (21, 20, 1, 2), "ui_touch_9parts_selection.png": (17, 19, 2, 2),
}
for _i in range(1, 5):
    INSETS["ui_touch_3parts_selected%d.png" % _i] = (23, 50, 2, 2)


def load(name):
    return Image.open(os.path.join(FRAMES, name)).convert("RGBA")


def nine_slice(name, w, h):
    src = load(name)
    x, y, cw, ch = INSETS[name]
    sx = [0, x, x + cw, src.width]
    sy = [0, y, y + ch, src.height]
    dx = [0, x, w - (src.width - x - cw), w]
    dy = [0, y, h - (src.height - y - ch), h]
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    for r in range(3):
        for c in range(3):
            part = src.crop((sx[c], sy[r], sx[c + 1], sy[r + 1]))
            size = (dx[c + 1] - dx[c], dy[r + 1] - dy[r])
            if size[0] > 0 and size[1] > 0:
                out.alpha_composite(part.resize(size, Image.BILINEAR), (dx[c], dy[r]))
    return out


class Canvas:
    """A picture in design coordinates: x right, y up, origin bottom-left."""

    def __init__(self, w, h, colour):
        self.image = Image.new("RGBA", (w, h), colour)
        self.h = h

    def put(self, image, x, y, anchor=(0.5, 0.5), scale=1.0, rotation=0.0, opacity=1.0):
        if scale != 1.0:
            image = image.resize((max(1, round(image.width * scale)), max(1, round(image.height * scale))),
                                 Image.LANCZOS)
        if rotation:
            # turn about the anchor: centre the anchor on a square canvas, turn it, place its centre
            ax, ay = image.width * anchor[0], image.height * (1 - anchor[1])
            side = 2 * int(max(ax, image.width - ax, ay, image.height - ay) * 1.5) + 2
            big = Image.new("RGBA", (side, side), (0, 0, 0, 0))
            big.alpha_composite(image, (round(side / 2 - ax), round(side / 2 - ay)))
            image = big.rotate(-rotation, resample=Image.BICUBIC)
            anchor = (0.5, 0.5)
        if opacity < 1.0:
            image = image.copy()
            image.putalpha(image.getchannel("A").point(lambda a: int(a * opacity)))
        left = round(x - image.width * anchor[0])
        top = round(self.h - y - image.height * (1 - anchor[1]))
        self.image.alpha_composite(image, (left, top)) if left >= 0 and top >= 0 else self._clip(image, left, top)

    def _clip(self, image, left, top):
        layer = Image.new("RGBA", self.image.size, (0, 0, 0, 0))
        layer.paste(image, (left, top))
        self.image.alpha_composite(layer)

    def rect(self, x, y, w, h, colour):
        layer = Image.new("RGBA", self.image.size, (0, 0, 0, 0))
        ImageDraw.Draw(layer).rectangle([x, self.h - y - h, x + w - 1, self.h - y - 1], fill=colour)
        self.image.alpha_composite(layer)


def label(text, size, fill, outline=None, width=0):
    font = ImageFont.truetype(FONT_DISPLAY, size)
    box = font.getbbox(text, stroke_width=width)
    image = Image.new("RGBA", (box[2] - box[0] + 4, box[3] - box[1] + 4), (0, 0, 0, 0))
    ImageDraw.Draw(image).text((2 - box[0], 2 - box[1]), text, font=font, fill=fill,
                               stroke_width=width, stroke_fill=outline)
    return image


def caption_button(canvas, frame, text, x, y, w, h=65, outline=(40, 110, 95)):
    canvas.put(nine_slice(frame, w, h), x, y)
    canvas.put(label(text, 26, (255, 255, 255, 255), outline + (255,), 4), x, y + 2)


def bitmap_text(text, fnt):
    """Lays out a string with one of the shipped BMFont files."""
    info = {}
    with open(os.path.join(ASSETS, "fonts", fnt + ".fnt")) as f:
        for line in f:
            if line.startswith("char "):
                kv = dict(p.split("=") for p in line.split()[1:])
                info[int(kv["id"])] = {k: int(v) for k, v in kv.items()}
            elif line.startswith("common "):
                kv = dict(p.split("=") for p in line.split()[1:] if "=" in p)
                line_h = int(kv["lineHeight"])
    page = Image.open(os.path.join(ASSETS, "fonts", fnt + ".png")).convert("RGBA")
    width = sum(info[ord(c)]["xadvance"] for c in text) + 16
    out = Image.new("RGBA", (width, line_h + 16), (0, 0, 0, 0))
    x = 4
    for c in text:
        g = info[ord(c)]
        if g["width"]:
            glyph = page.crop((g["x"], g["y"], g["x"] + g["width"], g["y"] + g["height"]))
            out.alpha_composite(glyph, (x + g["xoffset"] + 4, g["yoffset"] + 4))
        x += g["xadvance"]
    return out


def spot(canvas, x, y, picture, ring=None):
    canvas.put(nine_slice("ui_touch_9parts_selection.png", 92, 92), x, y)
    if ring:
        canvas.put(nine_slice("ui_touch_3parts_selected%d.png" % ring, 100, 100), x, y)
    pic = Image.open(os.path.join(ASSETS, "spots", picture + ".png")).convert("RGBA")
    canvas.put(pic, x, y, scale=74 / 96)


def title_screen():
    c = Canvas(W, H, (113, 230, 255, 255))
    bg = load("ui_title_bg.png")
    c.put(bg, W / 2, bg.height / 2)
    c.put(load("ui_title_logo.png"), W / 2, H - 280)
    c.put(load("ui_button_play.png"), W / 2, 276)
    caption_button(c, "ui_3parts_blue.png", "More Games", W / 2, 130, 228)
    caption_button(c, "ui_3parts_blue.png", "Share", W / 2, 52, 228)
    for name, x in (("ui_button_fb.png", 52), ("ui_button_gc_android.png", 136),
                    ("ui_button_setting.png", W - 52), ("ui_button_leaderboard.png", W - 136)):
        c.put(load(name), x, 52)
    bar = Canvas(626, 100, (0, 0, 0, 0))
    bar.put(nine_slice("ui_3parts_hud_bg.png", 626, 100), 313, 50)
    bar.put(nine_slice("ui_3parts_hud_inner.png", 412, 51), 380, 45)
    player = label("Player:", 32, (130, 80, 5, 255))
    bar.put(player, 150 - player.width / 2, 47)
    bar.put(label("Wobbler", 32, (255, 255, 255, 255)), 350, 45)
    edit = load("icon_editname.png")
    bar.put(edit, 380 - 206 + 412 - edit.width - 10 + edit.width / 2, 45)
    c.put(bar.image, W / 2, H - 33)
    return c.image


def playing_screen():
    c = Canvas(W, H, (254, 250, 245, 255))
    c.rect(0, 0, W, 500, (235, 230, 220, 255))
    c.put(load("ui_anim_dotted_lines.png"), W / 2, 500)
    # HUD bar
    bar = Canvas(626, 100, (0, 0, 0, 0))
    bar.put(nine_slice("ui_3parts_hud_bg.png", 626, 100), 313, 50)
    for i in range(7):
        bar.put(load("chilli_off.png"), 120 + 42 * i, 55)
        if i < 3:
            bar.put(load("chilli_on.png"), 120 + 42 * i, 55)
    pause = load("ui_button_playing_pause.png")
    bar.put(pause, pause.width / 2 + 16, 55)
    bar.put(nine_slice("ui_3parts_hud_inner.png", 150, 51), 440 + 75, 55 - 25.5 + 25.5)
    bar.put(load("ui_icon_score.png"), 440, 55)
    bar.put(bitmap_text("12", "font_kroika_white_32"), 440 + 87, 55, anchor=(0, 0.5))
    c.put(bar.image, W / 2, H - 50)
    # question area: two links
    cy = 960 - 412 + 135
    for y, pics in ((cy - 44, ["cat", "banana", "rocket"]), (cy + 44, ["octopus", "crown"])):
        n = len(pics)
        c.put(nine_slice("ui_touch_9parts_selection.png", 84 * n + 10 * (n + 1), 84), W / 2, y)
        for i, p in enumerate(pics):
            pic = Image.open(os.path.join(ASSETS, "spots", p + ".png")).convert("RGBA")
            c.put(pic, W / 2 + i * 94 - 84 * n / 2 + 42 - 10, y, scale=64 / 96)
    # timer row
    c.put(load("ui_timer_frame.png"), W / 2 + 16, 456)
    c.put(load("ui_timer_content.png").crop((0, 0, 330, 28)), W / 2 + 24 - 244, 456, anchor=(0, 0.5))
    c.put(load("ui_icon_timer_blue.png"), W / 2 - 254, 456)
    c.put(load("ui_timer_freeze_btn.png"), W / 2 - 254, 456)
    # grid 5 x 4
    names = ["cat", "dog", "banana", "key", "rocket", "crown", "snail", "octopus", "house", "grapes",
             "sun", "fire", "owl", "anchor", "tulip", "bell", "cactus", "crab", "pencil", "star"]
    names = [n if os.path.exists(os.path.join(ASSETS, "spots", n + ".png")) else "cherries" for n in names]
    cols, rows = 5, 4
    x0, y0 = W / 2 - cols * 50 + 50, 220 - rows * 50 + 50
    rings = {(0, 3): 1, (1, 3): 1, (2, 3): 1, (1, 1): 2, (2, 0): 2}
    for r in range(rows):
        for col in range(cols):
            spot(c, x0 + col * 100, y0 + r * 100, names[r * cols + col], rings.get((col, r)))
    line = load("ui_glowline.png").resize((200, 40))
    c.put(line, x0 + 100 + 50, y0 + 50, rotation=45)
    hand = load("tutorial_hand.png")
    c.put(hand, x0 + 300, y0 + 200, anchor=(0.7, 1), scale=0.8)
    return c.image


def results_screen():
    c = Canvas(W, H, (254, 250, 245, 255))
    c.rect(0, 0, W, 500, (235, 230, 220, 255))
    c.rect(0, 0, W, H, (0, 0, 0, 160))
    panel = Canvas(592, 640, (0, 0, 0, 0))
    rays = Canvas(900, 900, (0, 0, 0, 0))
    for i in range(12):
        rays.put(load("efx_ray.png"), 450, 450, anchor=(0.5, 0), rotation=i * 30 + 10)
    panel.put(rays.image, 296, 296)
    bg = Canvas(590, 640, (0, 0, 0, 0))
    bg.put(nine_slice("ui_9parts_bg.png", 590, 484), 295, 242)
    bg.put(label("Results", 48, (255, 255, 255, 255), (195, 110, 0, 255), 4), 295, 616 - 20)
    bg.put(nine_slice("ui_9parts_whitebox.png", 530, 350), 295, 232)
    for y, cap, value in ((300, "Score", "100"), (160, "Best Score", "250")):
        bg.put(label(cap, 30, (130, 80, 5, 255)), 375, y + 68 - 10)
        bg.put(nine_slice("ui_9parts_selection.png", 244, 90), 375, y)
        bg.put(bitmap_text(value, "font_kroika_gradient_52"), 375, y)
    bg.put(label("*NEW*", 24, (244, 0, 0, 255)), 292, 160)
    star = load("ui_result_star.png")
    bg.put(star, 300, 496)
    bg.put(star, 166, 468, scale=0.66, rotation=-25)
    bg.put(star, 434, 468, scale=0.66, rotation=25)
    for x, y in ((105, 510), (190, 550), (380, 555), (495, 515)):
        bg.put(load("efx_glowball.png"), x, y)
    caption_button(bg, "ui_3parts_orange.png", "Share", 120, 60, 164, outline=(190, 95, 3))
    caption_button(bg, "ui_3parts_blue.png", "Retry", 295, 60, 164)
    caption_button(bg, "ui_3parts_orange.png", "Rate", 470, 60, 164, outline=(190, 95, 3))
    bg.put(load("ui_button_close.png"), 558, 454)
    panel.put(bg.image, 295, 320)
    c.put(panel.image, W / 2, H / 2)
    return c.image


def dialog_backdrop():
    c = Canvas(W, H, (113, 230, 255, 255))
    bg = load("ui_title_bg.png")
    c.put(bg, W / 2, bg.height / 2)
    c.rect(0, 0, W, H, (0, 0, 0, 160))
    return c


def small_button(canvas, frame, text, left, y, outline):
    caption = label(text, 20, (255, 255, 255, 255), outline + (255,), 3)
    w = caption.width - 6 + 24
    canvas.put(nine_slice(frame, w, 41), left + w / 2, y)
    canvas.put(caption, left + w / 2, y + 1)


def settings_dialog():
    c = dialog_backdrop()
    pw, ph = 480, 866
    p = Canvas(pw, ph, (0, 0, 0, 0))
    p.put(nine_slice("ui_9parts_bg.png", pw, ph), pw / 2, ph / 2)
    p.put(nine_slice("ui_9parts_whitebox.png", 400, 726), pw / 2, 409)
    p.put(label("Settings", 48, (255, 255, 255, 255), (195, 110, 0, 255), 4), pw / 2, ph - 48)
    p.put(label("Sound", 30, (130, 80, 5, 255)), pw / 2, ph - 128)
    p.put(label("Credits", 30, (130, 80, 5, 255)), pw / 2, ph - 268)
    p.put(label("Made with these fine people's work", 22, (130, 80, 5, 255)), pw / 2, ph - 302)
    names = ["Johan Aakerlund", "Mark Adler", "Behdad Esfahbod", "Jean-loup Gailly", "Arseny Kapoulkine",
             "Sam Lantinga", "Werner Lemberg", "Glenn Randers-Pehrson", "Daniel Stenberg", "David Turner"]
    for i, n in enumerate(names):
        p.put(label(n, 22, (169, 116, 62, 255)), pw / 2, ph - 338 - 36 * i)
    for dx in (-70, 70):
        p.put(load("ui_straight_dotted_lines.png"), pw / 2 + dx, ph - 240)
    on = nine_slice("ui_3parts_orange.png", 138, 65)
    grey = on.copy()
    grey = Image.merge("RGBA", [ch.point(lambda v: v * 120 // 255) for ch in grey.split()[:3]] + [grey.getchannel("A")])
    p.put(grey, pw / 2 - 82, ph - 188)
    p.put(label("On", 26, (120, 120, 140, 255), (95, 48, 2, 255), 4), pw / 2 - 82, ph - 186)
    caption_button(p, "ui_3parts_orange.png", "Off", pw / 2 + 82, ph - 188, 138, outline=(190, 95, 3))
    caption_button(p, "ui_3parts_orange.png", "Privacy Policy", pw / 2, 124, 230, outline=(190, 95, 3))
    p.put(load("ui_button_close.png"), pw - 36, ph - 36)
    c.put(p.image, W / 2, H / 2)
    return c.image


def list_dialog(title, rows):
    c = dialog_backdrop()
    pw, ph = 560, 826
    p = Canvas(pw, ph, (0, 0, 0, 0))
    p.put(nine_slice("ui_9parts_bg.png", pw, ph), pw / 2, ph / 2)
    p.put(nine_slice("ui_9parts_whitebox.png", 480, 686), 280, 388)
    p.put(label(title, 48, (255, 255, 255, 255), (195, 110, 0, 255), 4), 280, ph - 48)
    p.put(load("ui_button_close.png"), 524, 790)
    left, bottom = 280 - 431 / 2, 413 - 672 / 2 - 24
    for i, draw_row in enumerate(rows):
        row = Canvas(431, 112, (0, 0, 0, 0))
        draw_row(row, i)
        p.put(row.image, left + 431 / 2, bottom + 672 - 112 * i - 56)
    c.put(p.image, W / 2, H / 2)
    return c.image


def leaderboard_row(row, i):
    ox = 20 + 2
    cy = 56 + 1 - 55
    row.put(load("leaderboard_dotted_lines.png"), ox + 387 / 2, cy + 3)
    if i == 3:
        row.put(nine_slice("ui_9parts_bg.png", 427, 112), 20 + 391 / 2, 57 - 8 + 4)
    if i < 3:
        row.put(load("leaderboard_%02d.png" % (i + 1)), ox + 48, cy + 55)
    rank = label("%02d" % (i + 1) if i < 3 else "%02d." % (i + 1), 30, (255, 255, 255, 255), (192, 106, 5, 255), 4)
    row.put(rank, ox + 48, cy + 55 - 10 + 8)
    names = ["Pudding", "Marble", "Noodle", "Wobbler", "Biscuit", "Pebble"]
    row.put(label(names[i], 28, (130, 80, 5, 255)), ox + 128, cy + 55 + 16, anchor=(0, 0.5))
    row.put(label(str(120 - i * 17), 28, (163, 55, 29, 255)), ox + 128, cy + 55 - 16, anchor=(0, 0.5))


def more_games_row(row, i):
    ox = 22
    cy = 2
    row.put(load("leaderboard_dotted_lines.png"), ox + 387 / 2, cy + 3)
    holder = load("icon_background.png").resize((80, 80), Image.LANCZOS)
    holder.putalpha(holder.getchannel("A").point(lambda a: a // 2))
    row.put(holder, ox + 54, cy + 55)
    row.put(load("icon_spinner.png"), ox + 54, cy + 55)
    titles = ["Pudding Pals", "Marble Run", "Noodle Ninjas", "Snack Stack", "Cloud Hopper", "Pebble Pop"]
    row.put(label(titles[i], 28, (130, 80, 5, 255)), ox + 128, cy + 55 + 24, anchor=(0, 0.5))
    if i % 2:
        small_button(row, "ui_3parts_blue_small.png", "Open", ox + 128, cy + 55 - 20, (40, 110, 95))
    else:
        small_button(row, "ui_3parts_orange_small.png", "Get", ox + 128, cy + 55 - 20, (190, 95, 3))


def exit_dialog():
    c = dialog_backdrop()
    c.put(load("icon_spinner.png"), W / 2, H / 2)
    caption_button(c, "ui_3parts_orange.png", "Exit", W / 2 - 100, H / 2 - 125 - 180, 160, outline=(190, 95, 3))
    caption_button(c, "ui_3parts_blue.png", "Back", W / 2 + 100, H / 2 - 125 - 180, 160)
    return c.image


def strip(shots, path):
    sheet = Image.new("RGB", (W * len(shots) + 10 * (len(shots) + 1), H + 20), (60, 60, 60))
    for i, shot in enumerate(shots):
        sheet.paste(shot.convert("RGB"), (10 + i * (W + 10), 10))
    save_png(sheet.resize((sheet.width // 2, sheet.height // 2), Image.LANCZOS), path)


def main():
    dialogs = [settings_dialog(), list_dialog("Leaderboard", [leaderboard_row] * 6),
               list_dialog("More Games", [more_games_row] * 6), exit_dialog()]
    strip(dialogs, os.path.join(DOCS, "dialogs_preview.png"))
    shots = [title_screen(), playing_screen(), results_screen()]
    strip(shots, os.path.join(DOCS, "screens_preview.png"))
    for name, shot in zip(("title", "playing", "results", "settings", "leaderboard", "more_games", "exit"),
                          shots + dialogs):
        save_png(shot.convert("RGB"), os.path.join(WORK, "preview_%s.png" % name))


if __name__ == "__main__":
    main()
