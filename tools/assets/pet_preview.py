"""Previews of the pet for review: the seventeen looks, the mood faces and strips of movement frames
(docs/assets/pet-*.png). The pet is put together as the game does it: bones posed from the armature
data, then the look's draw list (bones, costume and head-part pieces) drawn back to front."""
import math
import os

from PIL import Image, ImageDraw, ImageFont

from common import ART, DOCS, FONT_DISPLAY, save_png
from contact import contact_sheet

BACKGROUND = (254, 250, 245, 255)
PANEL = (235, 230, 220, 255)
TEXT = (130, 80, 5, 255)
SUBTLE = (169, 116, 62, 255)

# the game's mood pair and effect of each movement (index = movement number)
MOODS = [(3, 12), (3, 12), (3, 12), (4, 13), (3, 12), (3, 15), (5, 15), (4, 12), (5, 15), (5, 15), (6, 15), (6, 15),
         (6, 15), (4, 13), (5, 14), (6, 15), (3, 12), (6, 15), (6, 15), (3, 12), (3, 12), (4, 13), (3, 12), (6, 15),
         (3, 12), (8, 17), (3, 13), (9, 13), (5, 18), (6, 15), (7, 13), (3, 17), (5, 19), (3, 16), (3, 12), (3, 12),
         (6, 15), (4, 13), (4, 13), (3, 12), (6, 15), (3, 12), (3, 12)]
EMOJI_OF_MOTION = {6: 7, 10: 3, 11: 6, 14: 4, 21: 10, 23: 9, 25: 0, 26: 12, 27: 13, 28: 1, 29: 14, 30: 5, 31: 2,
                   32: 8, 33: 11}
EMOJI_NAMES = ["EFX/RedFox_=_= ", "EFX/RedFox_fart", "EFX/RedFox_gibberish", "EFX/RedFox_Laugh", "EFX/RedFox_Love",
               "EFX/RedFox_shock ", "EFX/RedFox_SING", "EFX/RedFox_Zzz", "EFX/RedFox_sparkly ", "EFX/RedFox_star",
               "EFX/RedFox_sweat ", "EFX/RedFox_sweat", "EFX/RedFox_??? ", "EFX/RedFox_dizzy", "EFX/RedFox_flower"]

BONE_BY_NUMBER = ["left leg", "Left hand", "Body", "right leg", "inner body", "head", "right hand"]
SKINNED = ("head", "Body", "right leg", "left leg", "right hand", "Left hand")


def read_looks():
    looks = []
    with open(os.path.join(ART, "pet", "looks.txt"), encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                _, heads, costumes, skin, theme = (part.strip() for part in line.split("|"))
                looks.append(dict(heads=[int(v) for v in heads.split()], costumes=[int(v) for v in costumes.split()],
                                  skin=tuple(int(v) for v in skin.split()), theme=theme))
    return looks


# ------------------------------------------------------------------ 2D affine helpers: (a, b, c, d, tx, ty)

def mul(m, n):
    a, b, c, d, tx, ty = m
    a2, b2, c2, d2, tx2, ty2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2, a * tx2 + c * ty2 + tx, b * tx2 + d * ty2 + ty)


def local(x, y, r, sx=1.0, sy=1.0):
    t = math.radians(r)
    return (sx * math.cos(t), -sx * math.sin(t), sy * math.sin(t), sy * math.cos(t), x, y)


def translate(x, y):
    return (1, 0, 0, 1, x, y)


FLIP = (-1, 0, 0, 1, 0, 0)


def invert(m):
    a, b, c, d, tx, ty = m
    det = a * d - b * c
    ia, ib, ic, id_ = d / det, -b / det, -c / det, a / det
    return (ia, ib, ic, id_, -(ia * tx + ic * ty), -(ib * tx + id_ * ty))


# ------------------------------------------------------------------ posing and drawing

class Rig:
    def __init__(self, bones, pictures, density):
        self.bones = {b["name"]: b for b in bones}
        self.pictures, self.density = pictures, density

    def world(self, pose):
        out = {}

        def solve(name):
            if name in out:
                return out[name]
            b = self.bones[name]
            o = pose.get(name, {})
            k = 1 if not b["parent"] else self.density
            m = local(b["x"] + o.get("x", 0) * k, b["y"] + o.get("y", 0) * k, o.get("r", 0),
                      b["scale"] * o.get("sx", 1), b["scale"] * o.get("sy", 1))
            out[name] = mul(solve(b["parent"]), m) if b["parent"] else m
            return out[name]
        for name in self.bones:
            solve(name)
        return out

    def display(self, name, world, display=0):
        """Matrix from a bone picture's pixels (y down) to the armature, and the picture."""
        b = self.bones[name]
        picture = self.pictures[b["frames"][display]]
        w, h = picture.image.size
        fx, fy = b["pivot"]
        return mul(world[name], (1, 0, 0, -1, -fx * w, h - fy * h)), picture


def draw(canvas, image, matrix, view, tint=None, alpha=255):
    """Draws an image whose pixels map to the armature by `matrix` onto the canvas (view: armature
    to canvas)."""
    if tint:
        r, g, b, a = image.split()
        r, g, b = (ch.point(lambda v, t=t: v * t // 255) for ch, t in zip((r, g, b), tint))
        image = Image.merge("RGBA", (r, g, b, a))
    if alpha < 255:
        image = image.copy()
        image.putalpha(image.getchannel("A").point(lambda v: v * alpha // 255))
    inverse = invert(mul(view, matrix))
    a, b, c, d, tx, ty = inverse
    out = image.convert("RGBa").transform(canvas.size, Image.AFFINE, (a, c, tx, b, d, ty), resample=Image.BICUBIC)
    canvas.alpha_composite(out.convert("RGBA"))


def draw_list(look, costumes, heads):
    """The look's entries in drawing order: (bone, file or None, x, y, flip, rotate, tag, group, skin)."""
    entries, c, h = [], look["costumes"], look["heads"]

    def costume(slot, bone):
        for piece in costumes.get(str(c[slot]), []) if c[slot] else []:
            if bone < 7 and piece["attach"] != bone:
                continue
            entries.append((BONE_BY_NUMBER[piece["attach"]], piece["file"], piece["x"], piece["y"], 0, 0, -1, 0, 0))

    def head(ident, tag, group):
        for piece in heads.get(str(ident), []) if ident else []:
            entries.append(("head", piece["file"], piece["x"], piece["y"], piece["flip"], piece["rotate"], tag, group,
                            piece["skinColor"]))

    def bare(name):
        entries.append((name, None, 0, 0, 0, 0, -1, 0, 0))

    for step in ((2, 5), (8, 5), (4, 2), "left leg", "Left hand", "right leg", (5, 3), (5, 0), (4, 3), (4, 0), (6, 7),
                 (3, 1), (4, 1), "Body", "inner", (5, 4), (3, 4), (4, 4), (1, 2), "head"):
        if step == "inner":
            if not c[3] and not c[4]:
                bare("inner body")
        elif isinstance(step, str):
            bare(step)
        else:
            costume(*step)
    for slot in (0, 1, 6):
        head(h[slot], 0, 0)
    head(h[2], 3, 1)
    for mood in range(4, 10):
        head(mood, mood, 1)
    for slot in (3, 4):
        head(h[slot], 0, 0)
    head(h[5], 12, 2)
    for mood in range(13, 20):
        head(mood, mood, 2)
    for step in ((8, 5), (0, 5), (1, 5), "right hand", (3, 6), (4, 6), (2, 5), (7, 1), (7, 4), (7, 6)):
        if isinstance(step, str):
            bare(step)
        else:
            costume(*step)
    return entries


def draw_pet(canvas, view, rig, look, entries, pose, mood):
    world = rig.world(pose)
    for bone, file, x, y, flip, rotate, tag, group, skin in entries:
        if group and tag != mood[group - 1]:
            continue
        matrix, picture = rig.display(bone, world)
        tint = look["skin"] if bone in SKINNED else None
        if file is None:
            draw(canvas, picture.image, matrix, view, tint)
            continue
        w, h = picture.image.size
        centre = mul(matrix, translate(w / 2, h / 2))
        node = rig.pictures[file].image
        nw, nh = node.size
        place = mul(translate(x, -y), mul(local(0, 0, rotate), (1, 0, 0, -1, -nw / 2, nh / 2)))
        if flip:
            place = mul(FLIP, place)
        # the bone picture's frame is y down; the node's placement is y up
        draw(canvas, node, mul(centre, mul((1, 0, 0, -1, 0, 0), place)), view, look["skin"] if skin else None)


def draw_effect(canvas, view, rig, movement, frame):
    offsets = movement.pose_at(frame)
    world = rig.world(offsets)
    for name, b in sorted(rig.bones.items(), key=lambda kv: kv[1]["z"]):
        if not b["frames"]:
            continue
        o = offsets.get(name, {})
        alpha = int(o.get("a", 255))
        if alpha <= 0:
            continue
        matrix, picture = rig.display(name, world, int(o.get("display", 0)))
        draw(canvas, picture.image, matrix, view, alpha=alpha)


# ------------------------------------------------------------------ the sheets

def cell(size, zoom, feet=0.9):
    """A transparent cell and the view matrix that stands the pet in it (zoom: pixels per point)."""
    w, h = size
    canvas = Image.new("RGBA", size, (0, 0, 0, 0))
    return canvas, (zoom, 0, 0, -zoom, w / 2, h * feet)


def shadow(canvas, view, width=46):
    zoom, cx, cy = view[0], view[4], view[5]
    d = ImageDraw.Draw(canvas)
    d.ellipse((cx - width * zoom, cy - 7 * zoom, cx + width * zoom, cy + 5 * zoom), fill=(120, 90, 60, 46))


def label_font(size):
    return ImageFont.truetype(FONT_DISPLAY, size)


def grid(cells, columns, title, path, cell_size, captions):
    pad, top = 14, 56
    cw, ch = cell_size
    rows = (len(cells) + columns - 1) // columns
    sheet = Image.new("RGBA", (columns * (cw + pad) + pad, top + rows * (ch + 44 + pad) + pad), PANEL)
    d = ImageDraw.Draw(sheet)
    d.text((pad, 14), title, font=label_font(24), fill=TEXT)
    for i, (image, caption) in enumerate(zip(cells, captions)):
        x = pad + (i % columns) * (cw + pad)
        y = top + (i // columns) * (ch + 44 + pad)
        d.rounded_rectangle((x, y, x + cw, y + ch + 40), 14, fill=BACKGROUND)
        sheet.alpha_composite(image, (x, y))
        first, second = caption
        d.text((x + 10, y + ch + 2), first, font=label_font(15), fill=TEXT)
        d.text((x + 10, y + ch + 20), second, font=label_font(12), fill=SUBTLE)
    save_png(sheet.convert("RGB"), path)


def contact_sheets(pictures, costumes, heads, bones, movements, effect_pictures, effects, density):
    rig = Rig(bones, pictures, density)
    looks = read_looks()
    effect_rigs = {name: (Rig(b, effect_pictures, density), m[0]) for name, b, m in effects}
    rest = {}

    # the seventeen looks standing
    cells = []
    for look in looks:
        canvas, view = cell((250, 300), 1.05, 0.93)
        shadow(canvas, view)
        draw_pet(canvas, view, rig, look, draw_list(look, costumes, heads), rest, (3, 12))
        cells.append(canvas)
    grid(cells, 6, "The pet's seventeen looks (look number and theme)", os.path.join(DOCS, "pet-looks.png"), (250, 300),
         [("look %d" % i, look["theme"]) for i, look in enumerate(looks)])

    # every mood pair the movements use, on the everyday look
    pairs = []
    for motion, pair in enumerate(MOODS):
        if pair not in [p for p, _ in pairs]:
            pairs.append((pair, movements[motion].name))
    cells, captions = [], []
    for look_id in (16, 10):
        look = looks[look_id]
        entries = draw_list(look, costumes, heads)
        for pair, name in pairs:
            canvas, view = cell((200, 200), 1.6, 1.55)
            draw_pet(canvas, view, rig, look, entries, rest, pair)
            cells.append(canvas)
            captions.append(("mood %d, %d" % pair, "look %d, as in \"%s\"" % (look_id, name)))
    grid(cells, len(pairs), "Mood faces: mouth variant and eye variant of each movement", os.path.join(DOCS, "pet-moods.png"),
         (200, 200), captions)

    # frame strips from a few movements, with their effects
    strips = [(0, 16), (1, 14), (8, 10), (6, 16), (32, 16), (37, 6), (36, 14), (23, 10), (11, 16), (14, 16), (29, 16),
              (10, 16), (40, 16)]
    columns = 8
    cells, captions = [], []
    for motion, look_id in strips:
        movement = movements[motion]
        look = looks[look_id]
        entries = draw_list(look, costumes, heads)
        for k in range(columns):
            frame = movement.duration * k / columns
            canvas, view = cell((170, 250), 0.82, 0.86)
            shadow(canvas, view, 40)
            draw_pet(canvas, view, rig, look, entries, movement.pose_at(frame), MOODS[motion])
            if motion in EMOJI_OF_MOTION:
                effect_rig, effect_move = effect_rigs[EMOJI_NAMES[EMOJI_OF_MOTION[motion]]]
                draw_effect(canvas, view, effect_rig, effect_move, (frame * 2) % effect_move.duration)
            cells.append(canvas)
            captions.append(('"%s"' % movement.name if k == 0 else "", "frame %d of %d" % (frame, movement.duration)))
    grid(cells, columns, "Movements: eight evenly spaced frames each, with their effects", os.path.join(DOCS, "pet-motions.png"),
         (170, 250), captions)

    # every effect at three moments, on its own
    cells, captions = [], []
    for name in EMOJI_NAMES:
        effect_rig, effect_move = effect_rigs[name]
        for k, frame in enumerate((14, 40, 70)):
            canvas, view = cell((170, 200), 0.8, 1.05)
            draw_pet(canvas, view, rig, looks[16], draw_list(looks[16], costumes, heads), rest, (3, 12))
            veil = Image.new("RGBA", canvas.size, (254, 250, 245, 150))
            canvas.alpha_composite(veil)
            draw_effect(canvas, view, effect_rig, effect_move, frame)
            cells.append(canvas)
            captions.append(('"%s"' % name if k == 0 else "", "frame %d" % frame))
    grid(cells, 9, "Effect armatures (the pet veiled behind them)", os.path.join(DOCS, "pet-effects.png"), (170, 200),
         captions)

    # every picture of both sheets
    items = sorted((name, p.image) for name, p in pictures.items())
    contact_sheet(items, os.path.join(DOCS, "pet-pieces.png"), cell=(150, 150), columns=14,
                  title="Character sheet: bones and every costume and head-part piece (grey pieces take the skin colour)")
