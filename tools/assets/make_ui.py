"""Draws every UI sprite frame of the game into the work folder (one PNG per frame) and writes the
frame list the sheet packer reads. Everything is drawn for the 640 x 960 design at its placed size.

Palette: cream board (254, 250, 245) / (235, 230, 220), sky (113, 230, 255), orange buttons outlined
(190, 95, 3), blue-green buttons outlined (40, 110, 95), warm brown text (130, 80, 5)."""
import json
import math
import os

from PIL import Image

from common import WORK, ensure_dir, save_png
from svg import (blur, circle, ellipse, group, linear, path, polygon_d, radial, rect, render, rounded_polygon_d,
                 star_points, text_outline, text_width)

FRAMES = {}  # name -> (sheet, function)

ORANGE = dict(top=(255, 205, 85), bottom=(250, 142, 22), edge=(190, 95, 3), lip=(206, 104, 8))
BLUE = dict(top=(120, 228, 205), bottom=(44, 176, 150), edge=(40, 110, 95), lip=(38, 128, 108))
BROWN = (130, 80, 5)
DARK_BROWN = (86, 38, 2)
CREAM = (254, 250, 245)
WHITE = (255, 255, 255)


def frame(name, sheet="ui_common"):
    def register(fn):
        FRAMES[name] = (sheet, fn)
        return fn
    return register


# ---------------------------------------------------------------- stretchable frames

def pill_button(w, h, r, colours, lip):
    """A glossy rounded button frame; the middle columns are uniform so it stretches sideways."""
    defs = (linear("body", [(0, colours["top"]), (1, colours["bottom"])]) +
            linear("gloss", [(0, WHITE, 0.75), (1, WHITE, 0.08)]))
    body = h - lip - 3
    art = (rect(1.5, 1.5 + lip, w - 3, body, r, fill=colours["lip"], stroke=colours["edge"], stroke_width=3) +
           rect(1.5, 1.5, w - 3, body, r, fill="url(#body)", stroke=colours["edge"], stroke_width=3) +
           rect(5.5, 4.5, w - 11, body * 0.42, r * 0.55, fill="url(#gloss)"))
    return render(w, h, art, defs)


@frame("ui_3parts_orange.png")
def button_orange():
    return pill_button(65, 65, 24, ORANGE, 4)


@frame("ui_3parts_blue.png")
def button_blue():
    return pill_button(65, 65, 24, BLUE, 4)


@frame("ui_3parts_orange_small.png")
def button_orange_small():
    return pill_button(43, 41, 15, ORANGE, 3)


@frame("ui_3parts_blue_small.png")
def button_blue_small():
    return pill_button(43, 41, 15, BLUE, 3)


@frame("ui_3parts_hud_bg.png")
def hud_bar():
    # 70 x 100, caps (34, 49, 2, 2): a warm bar with a deeper lip and a soft shadow under it
    w, h = 70, 100
    defs = (linear("body", [(0, (255, 222, 140)), (1, (252, 178, 66))]) +
            linear("gloss", [(0, WHITE, 0.6), (1, WHITE, 0.0)]) + blur("soft", 2.0))
    art = (rect(3, 8, w - 6, 90, 28, fill=(120, 60, 0), fill_opacity=0.28, filter="url(#soft)") +
           rect(1.5, 6, w - 3, 88, 28, fill=ORANGE["lip"], stroke=ORANGE["edge"], stroke_width=3) +
           rect(1.5, 1.5, w - 3, 87, 28, fill="url(#body)", stroke=ORANGE["edge"], stroke_width=3) +
           rect(6, 40, w - 12, 30, 14, fill="url(#gloss)", opacity=0.0) +
           rect(6, 5, w - 12, 34, 16, fill="url(#gloss)"))
    return render(w, h, art, defs)


@frame("ui_3parts_hud_inner.png")
def hud_inner():
    # 47 x 51, caps (23, 25, 1, 2): a sunken slot for white numbers and the name field
    w, h = 47, 51
    defs = linear("in", [(0, (150, 70, 0), 0.62), (0.5, (170, 85, 5), 0.45), (1, (180, 95, 10), 0.38)])
    art = (rect(1, 1.5, w - 2, h - 2.5, 21, fill=WHITE, fill_opacity=0.55) +
           rect(1, 1, w - 2, h - 3, 21, fill="url(#in)") +
           rect(1, 1, w - 2, h - 3, 21, fill="none", stroke=(120, 55, 0), stroke_width=1.5, stroke_opacity=0.55))
    return render(w, h, art, defs)


@frame("ui_9parts_bg.png")
def panel_bg():
    # 51 x 48, caps (25, 23, 1, 2): cream panel in an orange rim with a darker outline and lip
    w, h = 51, 48
    defs = (linear("rim", [(0, (255, 206, 96)), (1, (246, 158, 44))]) +
            linear("cream", [(0, (255, 253, 248)), (1, (250, 242, 228))]))
    art = (rect(0.5, 2.5, w - 1, h - 3, 21, fill=ORANGE["edge"]) +
           rect(0.5, 0.5, w - 1, h - 3.5, 21, fill=ORANGE["edge"]) +
           rect(2.5, 2.5, w - 5, h - 7.5, 19, fill="url(#rim)") +
           rect(8, 8, w - 16, h - 18.5, 13, fill="url(#cream)") +
           rect(8, 8, w - 16, h - 18.5, 13, fill="none", stroke=(214, 124, 20), stroke_width=1.5))
    return render(w, h, art, defs)


@frame("ui_9parts_whitebox.png")
def white_box():
    # 31 x 38, caps (15, 18, 1, 2)
    w, h = 31, 38
    defs = linear("shade", [(0, (120, 80, 30), 0.10), (0.25, (120, 80, 30), 0.0)])
    art = (rect(1, 1, w - 2, h - 2, 11, fill=WHITE, stroke=(232, 214, 190), stroke_width=2) +
           rect(2, 2, w - 4, h - 4, 10, fill="url(#shade)"))
    return render(w, h, art, defs)


@frame("ui_9parts_selection.png")
def selection_box():
    # 28 x 27, caps (13, 13, 2, 1): the box the big score numbers sit in
    w, h = 28, 27
    defs = linear("f", [(0, (255, 239, 205)), (1, (255, 228, 180))])
    art = (rect(1, 1, w - 2, h - 2, 10, fill="url(#f)", stroke=(238, 170, 80), stroke_width=2) +
           rect(3, 2.5, w - 6, 4, 2, fill=WHITE, fill_opacity=0.7))
    return render(w, h, art, defs)


@frame("ui_touch_9parts_selection.png")
def spot_tile():
    # 36 x 40, caps (17, 19, 2, 2): the white tile of a spot and of a question row, with a lip
    w, h = 36, 40
    defs = linear("f", [(0, WHITE), (1, (252, 247, 238))])
    art = (rect(1, 4, w - 2, h - 5, 13, fill=(222, 206, 184)) +
           rect(1, 1, w - 2, h - 5, 13, fill="url(#f)", stroke=(226, 212, 192), stroke_width=1.5))
    return render(w, h, art, defs)


SELECTION_COLOURS = [(245, 150, 0), (20, 122, 222), (0, 160, 112), (210, 76, 160)]


def selection_ring(colour):
    # 48 x 100, caps (23, 50, 2, 2): a coloured ring around a 92-point tile
    w, h = 48, 100
    art = (rect(3, 3, w - 6, h - 6, 19, fill=colour, fill_opacity=0.10) +
           rect(3, 3, w - 6, h - 6, 19, fill="none", stroke=colour, stroke_width=9, stroke_opacity=0.25) +
           rect(3.5, 3.5, w - 7, h - 7, 18.5, fill="none", stroke=colour, stroke_width=5) +
           rect(6.5, 6.5, w - 13, h - 13, 15.5, fill="none", stroke=WHITE, stroke_width=1.2, stroke_opacity=0.6))
    return render(w, h, art)


for _i, _c in enumerate(SELECTION_COLOURS):
    frame("ui_touch_3parts_selected%d.png" % (_i + 1))(lambda c=_c: selection_ring(c))


# ---------------------------------------------------------------- lines, dots, glows

def dotted(w, h, step, r, colour, opacity=1.0):
    dots = "".join(circle(x + step / 2, h / 2, r, fill=colour, fill_opacity=opacity)
                   for x in range(0, w - int(step) + 1, int(step)))
    return render(w, h, dots)


@frame("ui_anim_dotted_lines.png")
def board_divider():
    return dotted(640, 10, 16, 3.2, (214, 198, 176))


@frame("ui_straight_dotted_lines.png")
def settings_divider():
    return dotted(120, 8, 12, 2.6, (222, 180, 120))


@frame("leaderboard_dotted_lines.png")
def row_divider():
    return dotted(384, 6, 12, 2.2, (226, 206, 178))


@frame("ui_whitedot.png")
def white_dot():
    defs = radial("g", [(0, WHITE, 0.95), (0.55, WHITE, 0.7), (1, WHITE, 0)])
    return render(48, 48, circle(24, 24, 24, fill="url(#g)"), defs)


@frame("efx_glowball.png")
def glow_ball():
    defs = radial("g", [(0, WHITE, 1), (0.18, (255, 250, 200), 0.95), (0.45, (255, 214, 90), 0.45),
                        (1, (255, 180, 40), 0)])
    return render(64, 64, circle(32, 32, 32, fill="url(#g)"), defs)


@frame("efx_ray.png")
def ray():
    # anchor (0.5, 0): the ray grows upwards from the bottom middle; twelve make a turning sun
    w, h = 112, 420
    defs = linear("g", [(0, (255, 250, 210), 0.0), (0.55, (255, 244, 180), 0.35), (1, (255, 236, 150), 0.7)])
    return render(w, h, path("M%g,%g L0,0 L%g,0 Z" % (w / 2, h, w), fill="url(#g)"), defs)


@frame("ui_glowline.png")
def glow_line():
    return glow_line_image()


def glow_line_image():
    """64 x 64, repeating along x: the trace line, a warm glow around a bright core."""
    w, h = 64, 64
    defs = (linear("g", [(0, (255, 150, 20), 0), (0.2, (255, 160, 30), 0.35), (0.38, (255, 196, 70), 0.9),
                         (0.5, (255, 252, 230), 1), (0.62, (255, 196, 70), 0.9), (0.8, (255, 160, 30), 0.35),
                         (1, (255, 150, 20), 0)]))
    beads = "".join(circle(x, 32, 3.2, fill=WHITE, fill_opacity=0.85) for x in (16, 48))
    return render(w, h, rect(-2, 0, w + 4, h, 0, fill="url(#g)") + beads, defs)


@frame("ui_dummy.png")
def dummy():
    return Image.new("RGBA", (8, 8), (0, 0, 0, 0))


# ---------------------------------------------------------------- round buttons and icons

def round_button(size, colours, icon, ring=True):
    """A round glossy button with an icon drawn in a 100 x 100 box centred on it."""
    r = size / 2
    defs = (linear("body", [(0, colours["top"]), (1, colours["bottom"])]) +
            linear("gloss", [(0, WHITE, 0.7), (1, WHITE, 0.05)]) + blur("soft", size / 40) +
            blur("iconshadow", 1.2))
    s = (size - 10) / 100.0
    icon_body = group(group(icon, fill=colours["edge"], opacity=0.45, filter="url(#iconshadow)"),
                      transform="translate(0,%g)" % (2.5 / s)) + icon
    art = (circle(r, r + 2.5, r - 3, fill=(90, 45, 0), fill_opacity=0.25, filter="url(#soft)") +
           circle(r, r + 2, r - 2.5, fill=colours["lip"], stroke=colours["edge"], stroke_width=3) +
           circle(r, r - 0.5, r - 2.5, fill="url(#body)", stroke=colours["edge"], stroke_width=3) +
           (circle(r, r - 0.5, r - 7, fill="none", stroke=WHITE, stroke_width=2, stroke_opacity=0.35)
            if ring else "") +
           ellipse(r, r * 0.58, r * 0.62, r * 0.36, fill="url(#gloss)") +
           group(icon_body, transform="translate(%g,%g) scale(%g)" % (5, 4, s)))
    return render(size, size, art, defs)


ICON = dict(fill=WHITE)
RED = dict(top=(255, 130, 110), bottom=(232, 62, 50), edge=(150, 30, 20), lip=(180, 40, 30))
GREEN = dict(top=(160, 232, 110), bottom=(76, 184, 58), edge=(40, 110, 30), lip=(52, 136, 40))
PURPLE = dict(top=(200, 160, 255), bottom=(140, 92, 230), edge=(80, 40, 150), lip=(100, 60, 180))
SKYBTN = dict(top=(140, 215, 255), bottom=(50, 150, 235), edge=(20, 80, 160), lip=(30, 100, 190))


def play_triangle(cx=54, cy=50, size=34):
    pts = [(cx - size * 0.55, cy - size), (cx + size * 0.95, cy), (cx - size * 0.55, cy + size)]
    return path(rounded_polygon_d(pts, 8), **ICON)


@frame("ui_button_play.png", "ui_title2")
def play_button():
    return round_button(196, ORANGE, play_triangle(54, 50, 30))


@frame("ui_button_close.png")
def close_button():
    d = "M30,30 L70,70 M70,30 L30,70"
    return round_button(72, RED, path(d, fill="none", stroke=WHITE, stroke_width=15, stroke_linecap="round"),
                        ring=False)


@frame("ui_button_playing_pause.png")
def pause_button():
    bars = rect(31, 27, 14, 46, 5, **ICON) + rect(55, 27, 14, 46, 5, **ICON)
    return round_button(72, BLUE, bars, ring=False)


@frame("ui_button_playing_resume.png")
def resume_button():
    return round_button(72, BLUE, play_triangle(53, 50, 24), ring=False)


def thumbs_up():
    d = ("M24,46 L36,46 L36,80 L24,80 Z "
         "M40,46 L52,26 C54,20 62,20 63,27 L60,42 L76,42 C82,42 85,48 83,53 L77,74 C75,79 71,81 66,81 L40,81 Z")
    return path(d, fill=WHITE, stroke=WHITE, stroke_width=4, stroke_linejoin="round")


@frame("ui_button_fb.png", "ui_title2")
def like_button():
    return round_button(84, SKYBTN, thumbs_up())


def trophy():
    cup = "M30,24 L70,24 L68,44 C66,58 58,64 50,64 C42,64 34,58 32,44 Z"
    handles = "M31,30 C18,30 18,48 33,50 M69,30 C82,30 82,48 67,50"
    base = rect(40, 70, 20, 6, 2, **ICON) + rect(33, 76, 34, 9, 3, **ICON) + rect(46, 62, 8, 10, 0, **ICON)
    return (path(cup, **ICON) + path(handles, fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round") +
            base)


def gamepad():
    body = ("M26,38 C18,38 14,46 14,56 C14,68 18,76 25,76 C31,76 34,70 38,64 L62,64 C66,70 69,76 75,76 "
            "C82,76 86,68 86,56 C86,46 82,38 74,38 Z")
    cross = rect(26, 50, 18, 6, 2, fill=(60, 140, 50)) + rect(32, 44, 6, 18, 2, fill=(60, 140, 50))
    buttons = circle(66, 48, 4, fill=(60, 140, 50)) + circle(74, 56, 4, fill=(60, 140, 50))
    return path(body, **ICON) + cross + buttons


@frame("ui_button_gc_android.png", "ui_title2")
def game_services_button():
    return round_button(84, GREEN, gamepad())


def gear():
    pts = []
    for i in range(16):
        a = math.radians(i * 22.5 - 11.25)
        r = 38 if (i // 2) % 2 == 0 else 28
        pts.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    # a cog: eight teeth; pairs of points keep each tooth flat
    teeth = []
    for i in range(8):
        for da, r in ((-14, 29), (-9, 39), (9, 39), (14, 29)):
            a = math.radians(i * 45 + da)
            teeth.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    return (path(rounded_polygon_d(teeth, 3), **ICON) +
            circle(50, 50, 12, fill=(20, 80, 160)))


@frame("ui_button_setting.png", "ui_title2")
def settings_button():
    return round_button(84, PURPLE, group(gear(), transform="translate(50,50) scale(0.92) translate(-50,-50)")
                        .replace("rgb(20,80,160)", "rgb(120,78,205)"))


def podium():
    return (rect(18, 50, 20, 32, 3, **ICON) + rect(40, 30, 20, 52, 3, **ICON) + rect(62, 42, 20, 40, 3, **ICON) +
            path(polygon_d(star_points(50, 18, 11, 5)), **ICON))


@frame("ui_button_leaderboard.png", "ui_title2")
def leaderboard_button():
    return round_button(84, ORANGE, podium())


@frame("icon_editname.png")
def edit_icon():
    # a small white pencil for the name field
    w = h = 30
    body = ("M6,24 L8,17 L20,5 C21,4 23,4 24,5 L25,6 C26,7 26,9 25,10 L13,22 Z")
    art = (path(body, fill=WHITE, stroke=(150, 70, 0), stroke_width=1.6, stroke_linejoin="round") +
           path("M17,8 L22,13", fill="none", stroke=(150, 70, 0), stroke_width=1.6) +
           path("M6,24 L8,17 L13,22 Z", fill=(255, 210, 120)))
    return render(w, h, art)


@frame("icon_spinner.png")
def spinner():
    # eight dots of falling strength: stepped by 45 degrees it seems to turn
    dots = ""
    for i in range(8):
        a = math.radians(-90 + i * 45)
        dots += circle(32 + 22 * math.cos(a), 32 + 22 * math.sin(a), 6.5 - i * 0.35, fill=WHITE,
                       fill_opacity=1.0 - i * 0.11)
    return render(64, 64, dots)


@frame("icon_background.png")
def spinner_background():
    return render(128, 128, rect(2, 2, 124, 124, 28, fill=(60, 34, 10)))


# ---------------------------------------------------------------- timer row

TIMER_Y = 22


@frame("ui_timer_frame.png")
def timer_frame():
    w, h = 520, 44
    defs = linear("in", [(0, (120, 62, 8)), (1, (160, 92, 30))])
    art = (rect(1.5, 3.5, w - 3, h - 4, 20, fill=(255, 255, 255), fill_opacity=0.6) +
           rect(1.5, 1.5, w - 3, h - 5, 20, fill=(150, 86, 20), stroke=(110, 56, 4), stroke_width=3) +
           rect(7, 7, w - 14, h - 16, 14, fill="url(#in)"))
    return render(w, h, art, defs)


def timer_bar(w, top, bottom, frost=False):
    h = 28
    defs = (linear("b", [(0, top), (1, bottom)]) + linear("gl", [(0, WHITE, 0.65), (1, WHITE, 0.05)]))
    art = rect(0.5, 0.5, w - 1, h - 1, 13, fill="url(#b)") + rect(6, 3, w - 12, 10, 5, fill="url(#gl)")
    if frost:
        # frost crystals along the bar
        flakes = ""
        for i, x in enumerate(range(24, w - 10, 38)):
            y = 10 + (i % 3) * 4
            for a in (0, 60, 120):
                flakes += path("M%g,%g L%g,%g" % (x - 6 * math.cos(math.radians(a)), y - 6 * math.sin(math.radians(a)),
                                                  x + 6 * math.cos(math.radians(a)), y + 6 * math.sin(math.radians(a))),
                               stroke=WHITE, stroke_width=1.8, stroke_linecap="round", stroke_opacity=0.75)
        art += flakes
    return render(w, h, art, defs)


@frame("ui_timer_content.png")
def timer_content():
    return timer_bar(488, (130, 222, 255), (30, 150, 232))


@frame("ui_timer_content_minus.png")
def timer_content_warning():
    return timer_bar(488, (255, 140, 110), (226, 48, 36))


@frame("ui_timer_bar_freeze.png")
def timer_freeze_bar():
    return timer_bar(456, (236, 252, 255), (130, 214, 250), frost=True)


@frame("ui_timer_bar_freezehighlight.png")
def timer_freeze_shine():
    defs = linear("s", [(0, WHITE, 0), (0.5, WHITE, 0.9), (1, WHITE, 0)], x1=0, y1=0, x2=1, y2=0)
    return render(80, 28, path("M26,0 L54,0 L40,28 L12,28 Z", fill="url(#s)") +
                  path("M52,0 L60,0 L46,28 L38,28 Z", fill=WHITE, fill_opacity=0.5), defs)


def stopwatch(colours):
    size = 72
    defs = (linear("body", [(0, colours["top"]), (1, colours["bottom"])]) +
            radial("face", [(0, WHITE), (0.85, (246, 250, 255)), (1, (214, 226, 236))]))
    c = 38
    art = (rect(30, 2, 12, 9, 3, fill=colours["bottom"], stroke=colours["edge"], stroke_width=2) +
           rect(54, 12, 10, 8, 3, fill=colours["bottom"], stroke=colours["edge"], stroke_width=2,
                transform="rotate(40 59 16)") +
           circle(36, c + 1.5, 29, fill=colours["edge"]) +
           circle(36, c, 29, fill="url(#body)", stroke=colours["edge"], stroke_width=3) +
           circle(36, c, 21, fill="url(#face)") +
           "".join(path("M%g,%g L%g,%g" % (36 + 17 * math.cos(math.radians(a)), c + 17 * math.sin(math.radians(a)),
                                          36 + 20 * math.cos(math.radians(a)), c + 20 * math.sin(math.radians(a))),
                        stroke=(90, 100, 120), stroke_width=2.2, stroke_linecap="round") for a in range(0, 360, 90)) +
           path("M36,%g L36,%g M36,%g L46,%g" % (c, c - 14, c, c + 6), stroke=colours["edge"], stroke_width=3.4,
                stroke_linecap="round") +
           circle(36, c, 3, fill=colours["edge"]))
    return render(size, size, art, defs)


@frame("ui_icon_timer_blue.png")
def timer_icon_blue():
    return stopwatch(dict(top=(120, 210, 255), bottom=(30, 140, 230), edge=(16, 80, 160)))


@frame("ui_icon_timer_red.png")
def timer_icon_red():
    return stopwatch(dict(top=(255, 140, 110), bottom=(226, 48, 36), edge=(140, 24, 16)))


def snowflake(cx, cy, r, width):
    arms = ""
    for a in range(0, 360, 60):
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        x1, y1 = cx + r * ca, cy + r * sa
        arms += "M%g,%g L%g,%g " % (cx, cy, x1, y1)
        for t, b in ((0.55, 0.3), (0.8, 0.22)):
            bx, by = cx + r * t * ca, cy + r * t * sa
            for side in (-1, 1):
                ang = math.radians(a + side * 45)
                arms += "M%g,%g L%g,%g " % (bx, by, bx + r * b * math.cos(ang), by + r * b * math.sin(ang))
    return path(arms, fill="none", stroke=WHITE, stroke_width=width, stroke_linecap="round")


@frame("ui_timer_freeze_btn.png")
def freeze_button():
    ice = dict(top=(190, 244, 255), bottom=(60, 176, 240), edge=(20, 96, 170), lip=(30, 120, 200))
    return round_button(76, ice, snowflake(50, 50, 34, 7), ring=False)


@frame("ui_timer_freeze_glow.png")
def freeze_glow():
    defs = radial("g", [(0, (200, 250, 255), 0), (0.55, (160, 236, 255), 0.0), (0.7, (150, 230, 255), 0.85),
                        (0.85, (120, 210, 255), 0.4), (1, (120, 210, 255), 0)])
    return render(128, 128, circle(64, 64, 64, fill="url(#g)"), defs)


# ---------------------------------------------------------------- HUD pieces

def chilli(on):
    w, h = 40, 44
    body = "M10,13 C16,9 26,10 28,16 C30,24 25,34 16,40 C13,42 10,42 9,40 C12,36 13,30 12,24 C11,20 9,16 10,13 Z"
    cap = "M9,14 C12,9 22,8 28,14 C24,13 21,15 19,18 C16,15 12,15 9,14 Z"
    if on:
        defs = linear("r", [(0, (255, 110, 70)), (1, (214, 30, 20))], x1=0, y1=0, x2=1, y2=1)
        art = (path(body, fill="url(#r)", stroke=(140, 20, 10), stroke_width=2, stroke_linejoin="round") +
               path("M22,18 C24,22 23,27 21,30", fill="none", stroke=WHITE, stroke_width=2.4,
                    stroke_linecap="round", stroke_opacity=0.75) +
               path(cap, fill=(80, 180, 50), stroke=(40, 110, 30), stroke_width=1.6, stroke_linejoin="round") +
               path("M18,11 C19,7 22,4 25,3", fill="none", stroke=(60, 140, 40), stroke_width=2.6,
                    stroke_linecap="round"))
    else:
        defs = ""
        # an empty slot in the bar: a sunken silhouette with a light lower rim
        slot = (110, 52, 0)
        art = (path(body, fill=WHITE, fill_opacity=0.35, transform="translate(0,1.2)") +
               path(body, fill=slot, fill_opacity=0.34) +
               path(cap, fill=slot, fill_opacity=0.34) +
               path("M18,11 C19,7 22,4 25,3", fill="none", stroke=slot, stroke_width=2.6, stroke_linecap="round",
                    stroke_opacity=0.34))
    return render(w, h, group(art, transform="translate(20,24) rotate(-28) scale(1.0) translate(-19,-23)"), defs)


@frame("chilli_on.png")
def chilli_on():
    return chilli(True)


@frame("chilli_off.png")
def chilli_off():
    return chilli(False)


def gold_star(size, points=5, glow=False):
    c = size / 2
    defs = (linear("gold", [(0, (255, 244, 140)), (0.5, (255, 204, 40)), (1, (245, 150, 10))]) +
            linear("shine", [(0, WHITE, 0.85), (1, WHITE, 0)]) + blur("soft", size / 30))
    outer = star_points(c, c * 1.04, c * 0.92, c * 0.44, points)
    inner = star_points(c, c * 1.02, c * 0.6, c * 0.29, points)
    art = (path(rounded_polygon_d(outer, size * 0.05), fill=(120, 60, 0), fill_opacity=0.3,
                transform="translate(0,%g)" % (size * 0.03), filter="url(#soft)") +
           path(rounded_polygon_d(outer, size * 0.05), fill="url(#gold)", stroke=(196, 104, 0),
                stroke_width=size * 0.035, stroke_linejoin="round") +
           path(rounded_polygon_d(inner, size * 0.03), fill="url(#shine)", opacity=0.55) +
           ellipse(c * 0.78, c * 0.72, size * 0.07, size * 0.045, fill=WHITE, fill_opacity=0.9,
                   transform="rotate(-30 %g %g)" % (c * 0.78, c * 0.72)))
    return render(size, size, art, defs)


@frame("ui_icon_score.png")
def score_icon():
    return gold_star(54)


@frame("ui_result_star.png")
def result_star():
    return gold_star(112)


# ---------------------------------------------------------------- medals

def medal(rank):
    colours = {1: ((255, 236, 120), (240, 170, 20), (170, 100, 0)),
               2: ((246, 248, 252), (176, 188, 204), (100, 112, 130)),
               3: ((250, 196, 150), (206, 120, 60), (130, 66, 20))}[rank]
    size = 76
    defs = (linear("m", [(0, colours[0]), (1, colours[1])]) +
            linear("shine", [(0, WHITE, 0.8), (1, WHITE, 0)]))
    ribbon = (path("M24,4 L36,4 L44,30 L32,34 Z", fill=(60, 140, 230)) +
              path("M52,4 L40,4 L32,30 L44,34 Z", fill=(230, 70, 70)))
    scallops = star_points(38, 44, 30, 27, 16)
    art = (ribbon +
           path(rounded_polygon_d(scallops, 2), fill=colours[2]) +
           circle(38, 44, 26, fill="url(#m)", stroke=colours[2], stroke_width=2.5) +
           circle(38, 44, 20, fill="none", stroke=WHITE, stroke_width=1.5, stroke_opacity=0.6) +
           ellipse(38, 33, 16, 9, fill="url(#shine)"))
    return render(size, size, art, defs)


for _r in (1, 2, 3):
    frame("leaderboard_%02d.png" % _r)(lambda r=_r: medal(r))


# ---------------------------------------------------------------- hand, count-down, burst

@frame("tutorial_hand.png")
def tutorial_hand():
    # anchor (0.7, 1): the tip of the index finger is at 70 % of the width, on the top edge
    w, h = 110, 140
    tip = 0.7 * w
    skin = (255, 226, 196)
    edge = (150, 84, 40)
    defs = linear("s", [(0, (255, 236, 212)), (1, (250, 206, 170))], x1=0, y1=0, x2=1, y2=0) + blur("soft", 2.5)
    finger = rect(tip - 11, 3, 22, 70, 11)
    fist = rect(22, 56, 70, 62, 24)
    knuckles = "".join(rect(x, 58, 18, 34, 9) for x in (26, 44))
    thumb = path("M30,86 C16,80 8,88 14,98 C20,106 34,104 40,100 Z")
    cuff = rect(34, 112, 56, 26, 8)
    shape = finger + fist + knuckles + thumb
    art = (group(shape + cuff, fill=(90, 40, 0), fill_opacity=0.25, filter="url(#soft)",
                 transform="translate(3,3)") +
           group(cuff, fill=(64, 160, 230), stroke=(20, 90, 160), stroke_width=3) +
           group(shape, fill="url(#s)", stroke=edge, stroke_width=3, stroke_linejoin="round") +
           group(finger + "".join(rect(x, 58, 18, 34, 9) for x in (26, 44)), fill="url(#s)") +
           path("M%g,14 L%g,20" % (tip - 4, tip - 4), stroke=WHITE, stroke_width=4, stroke_linecap="round",
                stroke_opacity=0.8) +
           path("M44,62 L44,86 M62,62 L62,80", stroke=edge, stroke_width=2.4, stroke_linecap="round",
                stroke_opacity=0.7) +
           rect(tip - 7, 6, 14, 14, 6, fill=WHITE, fill_opacity=0.35))
    return render(w, h, art, defs)


def big_text(text, size, fill_stops, w, h, baseline, outline=(110, 52, 0), inner=WHITE, wobble=None):
    """Chunky display lettering: a dark outer outline, a white inner outline, a gradient fill."""
    tw = text_width(text, size)
    d, _ = text_outline(text, size, (w - tw) / 2, baseline, per_glyph=wobble)
    defs = (linear("fill", fill_stops) + blur("soft", size / 40) +
            linear("gloss", [(0, WHITE, 0.7), (0.45, WHITE, 0.15), (0.5, WHITE, 0)]))
    sw = size * 0.16
    art = (path(d, fill=(90, 40, 0), fill_opacity=0.35, stroke=(90, 40, 0), stroke_opacity=0.35,
                stroke_width=sw * 2, stroke_linejoin="round", transform="translate(0,%g)" % (size * 0.05),
                filter="url(#soft)") +
           path(d, fill=outline, stroke=outline, stroke_width=sw * 2, stroke_linejoin="round") +
           path(d, fill=inner, stroke=inner, stroke_width=sw, stroke_linejoin="round") +
           path(d, fill="url(#fill)") +
           path(d, fill="url(#gloss)"))
    return render(w, h, art, defs)


COUNT_FILL = [(0, (255, 236, 120)), (0.55, (255, 176, 30)), (1, (245, 110, 10))]


def count_digit(text):
    return big_text(text, 190, COUNT_FILL, 220, 250, 200)


for _n in (1, 2, 3):
    frame("txt_big_%02d.png" % _n)(lambda n=_n: count_digit(str(n)))


@frame("txt_go.png")
def go_text():
    fill = [(0, (180, 255, 140)), (0.55, (80, 210, 70)), (1, (30, 150, 50))]
    return big_text("GO!", 150, fill, 340, 220, 170, outline=(20, 80, 30))


@frame("ui_anim_correct.png")
def correct_burst():
    # a sunburst with a big tick, popped over the question area when a board is solved
    size = 300
    c = size / 2
    defs = (radial("burst", [(0, (255, 250, 200)), (0.6, (255, 214, 70)), (1, (255, 170, 30))]) +
            linear("tick", [(0, (150, 240, 110)), (1, (50, 170, 50))]) + blur("soft", 4))
    burst = star_points(c, c, c * 0.92, c * 0.72, 14, rotation=-90)
    sparkles = ""
    for i, (a, dist, r) in enumerate(((20, 0.86, 9), (110, 0.9, 7), (200, 0.84, 10), (290, 0.9, 8), (65, 0.95, 5),
                                      (250, 0.95, 5))):
        x = c + c * dist * math.cos(math.radians(a))
        y = c + c * dist * math.sin(math.radians(a))
        sparkles += path(rounded_polygon_d(star_points(x, y, r * 1.6, r * 0.45, 4), 1), fill=WHITE)
    tick = "M%g,%g L%g,%g L%g,%g" % (c - 52, c + 2, c - 14, c + 40, c + 58, c - 40)
    art = (path(rounded_polygon_d(burst, 6), fill=(200, 110, 0), fill_opacity=0.35, filter="url(#soft)",
                transform="translate(0,5)") +
           path(rounded_polygon_d(burst, 6), fill="url(#burst)", stroke=(226, 130, 10), stroke_width=4,
                stroke_linejoin="round") +
           circle(c, c, c * 0.52, fill=WHITE, fill_opacity=0.55) +
           path(tick, fill="none", stroke=(20, 90, 30), stroke_width=44, stroke_linecap="round",
                stroke_linejoin="round") +
           path(tick, fill="none", stroke=WHITE, stroke_width=36, stroke_linecap="round", stroke_linejoin="round") +
           path(tick, fill="none", stroke="url(#tick)", stroke_width=26, stroke_linecap="round",
                stroke_linejoin="round") + sparkles)
    return render(size, size, art, defs)


# ---------------------------------------------------------------- title art

@frame("ui_title_logo.png", "ui_title1")
def title_logo():
    w, h = 600, 320
    colours = [(250, 80, 60), (255, 150, 10), (250, 200, 10), (70, 190, 50), (30, 150, 230), (150, 90, 230)]

    def wobble_for(offset):
        def wobble(i):
            return 0, 8 * math.sin((i + offset) * 1.3), 6 * math.sin((i + offset) * 1.9 + 0.5)
        return wobble

    art = ""
    defs = blur("soft", 3.5) + linear("gloss", [(0, WHITE, 0.75), (0.45, WHITE, 0.12), (0.5, WHITE, 0)])
    for line, size, baseline, offset in (("Wobble", 150, 140, 0), ("parade", 140, 268, 3)):
        size = min(size, size * (w - 40) / (text_width(line, size) + size * 0.35))
        tw = text_width(line, size)
        x = (w - tw) / 2
        sw = size * 0.15
        letters = []
        wob = wobble_for(offset)
        for i, ch in enumerate(line):
            adv = text_width(line[:i], size)
            dx, dy, rot = wob(i)
            d, _ = text_outline(ch, size, x + adv + dx, baseline + dy,
                                per_glyph=lambda _k, r=rot: (0, 0, r))
            letters.append(d)
        all_d = " ".join(letters)
        art += path(all_d, fill=(40, 90, 140), fill_opacity=0.4, stroke=(40, 90, 140), stroke_opacity=0.4,
                    stroke_width=sw * 2.3, stroke_linejoin="round", transform="translate(0,7)", filter="url(#soft)")
        art += path(all_d, fill=DARK_BROWN, stroke=DARK_BROWN, stroke_width=sw * 2.3, stroke_linejoin="round")
        art += path(all_d, fill=WHITE, stroke=WHITE, stroke_width=sw * 1.2, stroke_linejoin="round")
        for i, d in enumerate(letters):
            col = colours[(i + offset) % len(colours)]
            dark = tuple(int(v * 0.78) for v in col)
            gid = "l%d_%d" % (offset, i)
            defs += linear(gid, [(0, tuple(min(255, int(v * 1.05 + 30)) for v in col)), (0.5, col), (1, dark)])
            art += path(d, fill="url(#%s)" % gid)
            art += path(d, fill="url(#gloss)", opacity=0.55)
    return render(w, h, art, defs)


def cloud(cx, cy, s):
    puffs = [(0, 0, 30), (-32, 8, 22), (32, 8, 24), (-14, -16, 24), (16, -18, 20), (-50, 18, 14), (52, 18, 15)]
    body = "".join(circle(cx + x * s, cy + y * s, r * s) for x, y, r in puffs)
    base = rect(cx - 60 * s, cy + 8 * s, 120 * s, 24 * s, 12 * s)
    return body + base


@frame("ui_title_bg.png", "ui_title1")
def title_background():
    # bottom-anchored landscape on the sky colour: clouds, three rows of hills, flowers and a path
    w, h = 640, 600
    defs = (linear("h1", [(0, (184, 240, 150)), (1, (140, 214, 110))]) +
            linear("h2", [(0, (140, 220, 100)), (1, (100, 190, 80))]) +
            linear("h3", [(0, (110, 206, 84)), (1, (70, 166, 60))]) +
            linear("road", [(0, (255, 236, 190)), (1, (246, 214, 160))]) +
            linear("cl", [(0, WHITE), (1, (226, 246, 255))]) + blur("soft", 3))
    clouds = group(cloud(120, 70, 0.9) + cloud(520, 120, 1.1) + cloud(330, 30, 0.6), fill="url(#cl)")
    cloud_shadow = group(cloud(120, 76, 0.9) + cloud(520, 126, 1.1) + cloud(330, 34, 0.6), fill=(60, 170, 220),
                         fill_opacity=0.25)
    far = path("M0,330 C90,270 170,280 250,320 C330,250 450,250 520,300 C570,280 610,285 640,300 L640,600 L0,600 Z",
               fill="url(#h1)")
    mid = path("M0,400 C80,350 180,350 270,400 C350,360 470,340 640,390 L640,600 L0,600 Z", fill="url(#h2)")
    near = path("M0,470 C120,430 230,440 330,470 C440,430 540,430 640,460 L640,600 L0,600 Z", fill="url(#h3)")
    road = path("M300,600 C300,540 350,500 420,470 C380,505 380,550 400,600 Z", fill="url(#road)", opacity=0.9)
    trees = ""
    for x, y, s in ((70, 356, 1.0), (104, 366, 0.8), (560, 330, 0.9), (590, 340, 0.7), (470, 372, 0.75)):
        trees += rect(x - 4 * s, y - 4 * s, 8 * s, 22 * s, 3, fill=(150, 96, 50))
        trees += circle(x, y - 16 * s, 20 * s, fill=(70, 170, 70)) + circle(x - 7 * s, y - 22 * s, 8 * s, fill=(120, 210, 100))
    flowers = ""
    petals = [(255, 120, 140), (255, 210, 60), (255, 255, 255), (180, 140, 255)]
    for i in range(34):
        x = (i * 97 + 23) % 640
        y = 478 + (i * 53) % 110
        col = petals[i % len(petals)]
        for a in range(0, 360, 72):
            flowers += circle(x + 4.2 * math.cos(math.radians(a)), y + 4.2 * math.sin(math.radians(a)), 3.2, fill=col)
        flowers += circle(x, y, 2.4, fill=(255, 180, 40))
    highlights = (path("M0,330 C90,270 170,280 250,320", fill="none", stroke=WHITE, stroke_width=4, stroke_opacity=0.35) +
                  path("M270,400 C350,360 470,340 640,390", fill="none", stroke=WHITE, stroke_width=4,
                       stroke_opacity=0.3) +
                  path("M0,470 C120,430 230,440 330,470", fill="none", stroke=WHITE, stroke_width=4,
                       stroke_opacity=0.3))
    art = cloud_shadow + clouds + far + trees + mid + near + road + highlights + flowers
    return render(w, h, art, defs)


def main():
    out_dir = ensure_dir(os.path.join(WORK, "frames"))
    manifest = {}
    for name, (sheet, fn) in sorted(FRAMES.items()):
        image = fn()
        save_png(image, os.path.join(out_dir, name))
        manifest.setdefault(sheet, []).append(name)
    with open(os.path.join(WORK, "frames.json"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=1, sort_keys=True)
    # the trace line is also a texture of its own (it repeats, so it cannot live in an atlas)
    from common import ASSETS
    save_png(glow_line_image(), os.path.join(ASSETS, "ui_glowline.png"))


if __name__ == "__main__":
    main()
