"""The pet's fifteen effect armatures (Zzz, hearts, music notes, ...): their pictures and animations.

Pictures are drawn in the pet's figure space (design points, y down, feet at the origin, the head's
middle at (0, -120)), so each effect sits where it belongs around a standing pet. Every effect has a
root bone without picture (scaled to the sheet density) and one bone per symbol; its single movement
"play" runs once, about two seconds at the pet's half speed."""
import math

from pet_art import C, E, INK, L, LW, O, P, R, WHITE, heart_d, star_d
from pet_motions import Movement, S
from svg import text_outline

EFFECTS = []   # (armature name, [(bone, [svg per display])], movement builder)


def effect(name):
    def register(fn):
        symbols, animate = fn()
        EFFECTS.append((name, symbols, animate))
        return fn
    return register


def frame_name(effect_name, bone, index):
    tag = effect_name.split("_", 1)[1].strip().replace("=", "eq").replace("?", "q").lower()
    return "efx/%s_%s_%d.png" % (tag, bone, index)


def glyphs(text, size, x, baseline, fill, line=INK):
    d, _ = text_outline(text, size, x, baseline)
    return P(d, fill, stroke=line, stroke_width=LW * 1.4, paint_order="stroke")


def D(**kw):
    return kw


def rise(bones, length=96, lift=40, drift=0.0, stagger=16, grow=1.0, spin=0.0):
    """Each symbol pops in, floats up (and sideways) and fades, one after another."""
    keys = {}
    for i, bone in enumerate(bones):
        t0 = i * stagger
        span = length - (len(bones) - 1) * stagger
        for f, v in ((0, D(a=0, sx=0.2, sy=0.2)), (t0, D(a=0, sx=0.2, sy=0.2)),
                     (t0 + 8, D(a=255, sx=1.15 * grow, sy=1.15 * grow, y=lift * 0.1, x=drift * 0.1)),
                     (t0 + 14, D(a=255, sx=grow, sy=grow, y=lift * 0.2, x=drift * 0.2)),
                     (t0 + span - 14, D(a=255, sx=grow, sy=grow, y=lift * 0.8, x=drift * 0.8, r=spin)),
                     (t0 + span, D(a=0, sx=grow * 0.9, sy=grow * 0.9, y=lift, x=drift, r=spin))):
            keys.setdefault(f, {})[bone] = v
    return keys


def pop(bones, length=96, wobble=8.0, stagger=6):
    """Each symbol pops in, wobbles in place and fades out at the end."""
    keys = {}
    for i, bone in enumerate(bones):
        t0 = i * stagger
        w = wobble if i % 2 == 0 else -wobble
        for f, v in ((0, D(a=0, sx=0.1, sy=0.1)), (t0, D(a=0, sx=0.1, sy=0.1)), (t0 + 8, D(sx=1.2, sy=1.2, r=w)),
                     (t0 + 14, D(r=-w * 0.5)), (t0 + 30, D(r=w, y=2)), (t0 + 46, D(r=-w, y=0)), (t0 + 62, D(r=w * 0.5, y=2)),
                     (length - 10, D(r=0)), (length, D(a=0, sx=1.1, sy=1.1))):
            keys.setdefault(f, {})[bone] = v
    return keys


def movement(keys, length=96, ease=S):
    """Movement 'play' from {frame: {bone: offsets}}; each bone has keys only where it is named."""
    tracks = {}
    for f in sorted(keys):
        for bone, values in keys[f].items():
            tracks.setdefault(bone, []).append((f, values, ease))
    return Movement("play", length, tracks, loop=0, blend=0, root="root")


# ------------------------------------------------------------------ the fifteen effects
@effect("EFX/RedFox_=_= ")
def duh():
    bubble = (O(P, "M28,-222 C28,-246 96,-246 96,-222 C96,-204 76,-200 62,-202 L50,-192 L52,-203 C36,-205 28,-210 28,-222 Z",
                fill=WHITE, line="#8a8a94") + glyphs("=_=", 22, 35, -213, "#5a5a6a", line=WHITE))
    gloom = L("M-40,-176 v14 M-30,-182 v18 M-20,-178 v12", "#8ab0d8", 3)
    return [("bubble", [bubble]), ("gloom", [gloom])], lambda: movement(pop(["bubble", "gloom"]))


@effect("EFX/RedFox_fart")
def fart():
    puff = "".join(O(C, x, y, r, fill="#c8d86a", line="#8a9a3a", width=1.6) for x, y, r in
                   ((46, -26, 12), (60, -32, 10), (56, -18, 9), (70, -22, 8)))
    lines = L("M50,-52 q4,-6 0,-12 M62,-54 q4,-6 0,-12 M74,-50 q4,-6 0,-12", "#8a9a3a", 2.4)
    return ([("puff", [puff]), ("stink", [lines])],
            lambda: movement(rise(["puff", "stink"], lift=16, drift=18, stagger=10, grow=1.4)))


@effect("EFX/RedFox_gibberish")
def gibberish():
    bubble = O(P, "M20,-216 C20,-250 104,-250 104,-216 C104,-194 80,-190 62,-192 L46,-180 L50,-193 C30,-196 20,-202 20,-216 Z",
               fill=WHITE, line="#6a6a74")
    symbols = [glyphs("#@!", 22, 34, -208, "#e8403a", line=WHITE), glyphs("?&%", 22, 34, -208, "#3a66d4", line=WHITE),
               glyphs("*$#", 22, 34, -208, "#4c9a3a", line=WHITE), glyphs("!%@", 22, 34, -208, "#9a4fd6", line=WHITE)]

    def animate():
        keys = pop(["bubble"], wobble=4)
        for i in range(12):
            keys.setdefault(8 * i, {})["text"] = D(display=i % 4)
        keys[96] = dict(keys.get(96, {}), text=D(display=3, a=0))
        return movement(keys)
    return [("bubble", [bubble]), ("text", symbols)], animate


@effect("EFX/RedFox_Laugh")
def laugh():
    ha1 = glyphs("HA", 24, 36, -176, "#ff9f1c")
    ha2 = glyphs("HA", 20, -84, -196, "#ff9f1c")
    marks = L("M44,-150 l10,-4 M46,-140 l12,0 M44,-130 l10,4", "#ffb03a", 3) + \
        L("M-44,-150 l-10,-4 M-46,-140 l-12,0 M-44,-130 l-10,4", "#ffb03a", 3)
    return [("ha1", [ha1]), ("ha2", [ha2]), ("marks", [marks])], lambda: movement(pop(["marks", "ha1", "ha2"], wobble=10))


@effect("EFX/RedFox_Love")
def love():
    hearts = [("h%d" % i, [O(P, heart_d(x, y, s), fill=c, width=1.8) + E(x - s * 0.45, y - s * 0.3, s * 0.22, s * 0.15,
                                                                          WHITE, opacity=0.8)])
              for i, (x, y, s, c) in enumerate(((34, -178, 15, "#ff4f7e"), (60, -200, 11, "#ff7fa3"), (14, -210, 9, "#ff4f7e")))]
    return hearts, lambda: movement(rise([b for b, _ in hearts], lift=50, drift=10, stagger=18))


@effect("EFX/RedFox_shock ")
def shock():
    rays = "".join(L("M%g,%g L%g,%g" % (x0, y0, x1, y1), "#3a3a4a", 3.2) for x0, y0, x1, y1 in
                   ((-52, -170, -64, -184), (-40, -182, -46, -200), (52, -170, 64, -184), (40, -182, 46, -200),
                    (-60, -150, -76, -154), (60, -150, 76, -154)))
    bang = O(P, "M50,-232 L66,-232 L60,-200 L56,-200 Z", fill="#e8403a") + O(C, 58, -192, 4, fill="#e8403a")
    return [("rays", [rays]), ("bang", [bang])], lambda: movement(pop(["rays", "bang"], wobble=3, stagger=3))


@effect("EFX/RedFox_SING")
def sing():
    def note(x, y, c, double=False):
        art = O(E, x, y, 6, 4.6, fill=c, transform="rotate(-20 %g %g)" % (x, y)) + O(R, x + 4, y - 24, 3.4, 24, fill=c, width=1.4)
        if double:
            art += O(E, x + 14, y - 4, 6, 4.6, fill=c, transform="rotate(-20 %g %g)" % (x + 14, y - 4)) + \
                O(R, x + 18, y - 28, 3.4, 24, fill=c, width=1.4) + O(P, "M%g,%g L%g,%g L%g,%g L%g,%g Z" % (
                    x + 4, y - 24, x + 21.4, y - 28, x + 21.4, y - 22, x + 4, y - 18), fill=c, width=1.4)
        else:
            art += O(P, "M%g,%g q10,4 8,14 q-2,-8 -8,-8 Z" % (x + 7.4, y - 24), fill=c, width=1.4)
        return art
    notes = [("n1", [note(44, -170, "#3a66d4")]), ("n2", [note(60, -196, "#9a4fd6", True)]),
             ("n3", [note(-60, -186, "#e8403a")])]
    return notes, lambda: movement(rise(["n1", "n2", "n3"], lift=44, drift=14, stagger=14, spin=-12))


@effect("EFX/RedFox_Zzz")
def zzz():
    zs = [("z%d" % i, [glyphs("Z", s, x, y, "#6a8ad8", line=WHITE)]) for i, (x, y, s) in
          enumerate(((36, -166, 20), (52, -188, 26), (70, -214, 32)))]
    return zs, lambda: movement(rise(["z0", "z1", "z2"], lift=20, drift=12, stagger=18))


def sparkle(x, y, s, c="#ffe14a"):
    return O(P, star_d(x, y, s, s * 0.32, 4, 0), fill=c, line="#e0a21a", width=1.4) + C(x, y, s * 0.18, WHITE)


def twinkle(bones, length=96, stagger=12):
    keys = {}
    for i, bone in enumerate(bones):
        t0 = (i * stagger) % 24
        for f, v in ((0, D(a=0, sx=0.1, sy=0.1)), (t0, D(a=0, sx=0.1, sy=0.1)), (t0 + 10, D(sx=1.2, sy=1.2, r=45)),
                     (t0 + 22, D(sx=0.6, sy=0.6, r=90)), (t0 + 34, D(sx=1.1, sy=1.1, r=135)), (t0 + 46, D(sx=0.5, sy=0.5, r=180)),
                     (t0 + 58, D(sx=1.1, sy=1.1, r=225)), (length, D(a=0, sx=0.1, sy=0.1, r=300))):
            keys.setdefault(min(f, length), {})[bone] = v
    return keys


@effect("EFX/RedFox_sparkly ")
def sparkly():
    spots = ((-56, -170, 12), (58, -182, 14), (-70, -100, 9), (72, -110, 10), (40, -36, 9), (-44, -30, 8))
    bones = [("s%d" % i, [sparkle(x, y, s)]) for i, (x, y, s) in enumerate(spots)]
    return bones, lambda: movement(twinkle([b for b, _ in bones]))


@effect("EFX/RedFox_star")
def star_burst():
    burst = "".join(L("M0,-214 L%g,%g" % (46 * math.cos(a * math.pi / 6), -214 + 46 * math.sin(a * math.pi / 6)),
                      "#ffe07a", 7, opacity=0.75) for a in range(12)) + C(0, -214, 14, "#fff3b0")
    stars = [("st%d" % i, [O(P, star_d(x, y, s, s * 0.45), fill=c, line="#d08a00", width=1.6)]) for i, (x, y, s, c) in
             enumerate(((-58, -194, 13, "#ffd23f"), (0, -216, 18, "#ffe14a"), (58, -194, 13, "#ffd23f"),
                        (-80, -146, 9, "#ffb03a"), (80, -146, 9, "#ffb03a")))]

    def animate():
        keys = pop([b for b, _ in stars], wobble=14, stagger=4)
        for f, v in ((0, D(a=0, sx=0.3, sy=0.3)), (10, D(a=220, sx=1.0, sy=1.0)), (48, D(a=200, r=22, sx=1.1, sy=1.1)),
                     (96, D(a=0, r=45, sx=1.2, sy=1.2))):
            keys.setdefault(f, {})["burst"] = v
        return movement(keys)
    return [("burst", [burst])] + stars, animate


def drop(x, y, s, c="#7fd0ff"):
    return O(P, "M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
        x, y - s, x + s * 0.2, y - s * 0.4, x + s * 0.7, y, x + s * 0.7, y + s * 0.35,
        x + s * 0.7, y + s * 0.8, x - s * 0.7, y + s * 0.8, x - s * 0.7, y + s * 0.35) +
        " ", fill=c, line="#3a8ad8", width=1.6) + E(x - s * 0.25, y + s * 0.3, s * 0.15, s * 0.22, WHITE, opacity=0.8)


@effect("EFX/RedFox_sweat ")
def effort_sweat():
    drops = [("d%d" % i, [drop(x, y, s)]) for i, (x, y, s) in
             enumerate(((-60, -150, 12), (60, -154, 12), (-54, -178, 9), (56, -180, 9)))]

    def animate():
        keys = {}
        for i, (bone, _) in enumerate(drops):
            side = -1 if i % 2 == 0 else 1
            for cycle in range(4):
                t = cycle * 24 + (i // 2) * 6
                keys.setdefault(t, {})[bone] = D(a=0, sx=0.5, sy=0.5)
                keys.setdefault(t + 4, {})[bone] = D(a=255)
                keys.setdefault(min(t + 18, 96), {})[bone] = D(a=0, x=side * 22, y=-6)
        return movement(keys)
    return drops, animate


@effect("EFX/RedFox_sweat")
def nervous_sweat():
    big = drop(48, -150, 16)
    lines = L("M-50,-176 l-6,-8 M-42,-182 l-2,-10", "#3a8ad8", 2.6)

    def animate():
        keys = {0: {"drop": D(a=0, sy=0.4, sx=0.6), "lines": D(a=0)}, 10: {"drop": D(sy=1.1, sx=0.95), "lines": D(a=255)},
                16: {"drop": D()}, 60: {"drop": D(y=-14), "lines": D(a=255)},
                96: {"drop": D(y=-24, a=0, sy=1.1), "lines": D(a=0)}}
        return movement(keys)
    return [("drop", [big]), ("lines", [lines])], animate


@effect("EFX/RedFox_??? ")
def question():
    marks = [("q%d" % i, [glyphs("?", s, x, y, c, line=WHITE)]) for i, (x, y, s, c) in
             enumerate(((-30, -184, 30, "#3a66d4"), (4, -200, 38, "#e8403a"), (40, -186, 30, "#4c9a3a")))]
    return marks, lambda: movement(pop(["q0", "q1", "q2"], wobble=12, stagger=8))


def spiral_d(cx, cy, turns=2.5, step=2.2):
    pts = []
    for i in range(int(turns * 36) + 1):
        t = math.radians(i * 10)
        r = step * t
        pts.append("%.2f,%.2f" % (cx + r * math.cos(t), cy + r * math.sin(t)))
    return "M" + " L".join(pts)


ORBIT = (0, -176, 46, 12)   # centre and radii of the path the dizzy stars circle on


@effect("EFX/RedFox_dizzy")
def dizzy():
    cx, cy, rx, ry = ORBIT
    spiral = L(spiral_d(0, -204), WHITE, 6.4) + L(spiral_d(0, -204), "#9a4fd6", 3.4)
    stars = [("o%d" % i, [O(P, star_d(cx, cy, 8, 3.4), fill=c, line="#d08a00", width=1.4)])
             for i, c in enumerate(("#ffe14a", "#ffb03a", "#fff07a"))]

    def animate():
        keys = {}
        for f in range(0, 97, 6):
            fade = 0 if f in (0, 96) else 255
            keys.setdefault(f, {})["spiral"] = D(r=f * 7.5, a=fade)
            for i, (bone, _) in enumerate(stars):
                phi = math.radians(f * 15 + i * 120)
                near = (1 + math.sin(phi)) / 2     # the front of the path is its lower half
                keys[f][bone] = D(x=rx * math.cos(phi), y=-ry * math.sin(phi), sx=0.65 + 0.45 * near,
                                  sy=0.65 + 0.45 * near, a=fade)
        return movement(keys, ease="linear")
    return [("spiral", [spiral])] + stars, animate


@effect("EFX/RedFox_flower")
def flowers():
    def blossom(x, y, s, c):
        petals = "".join(O(C, x + s * 0.62 * math.cos(a * 1.2566), y + s * 0.62 * math.sin(a * 1.2566),
                           s * 0.5, fill=c, width=1.4) for a in range(5))
        return petals + O(C, x, y, s * 0.38, fill="#ffd23f", width=1.4)
    spots = ((-54, -168, 11, "#ff8fb6"), (52, -178, 12, "#ffffff"), (-66, -112, 9, "#ffb0d8"), (66, -118, 10, "#ff8fb6"),
             (0, -206, 10, "#ffffff"))
    bones = [("f%d" % i, [blossom(*s)]) for i, s in enumerate(spots)]
    return bones, lambda: movement(rise([b for b, _ in bones], lift=20, stagger=10, spin=40))


def picture_jobs():
    jobs = {}
    for name, symbols, _ in EFFECTS:
        for bone, displays in symbols:
            for i, svg in enumerate(displays):
                jobs[frame_name(name, bone, i)] = svg
    return jobs


def armatures(pictures, density):
    out = []
    for name, symbols, animate in EFFECTS:
        bones = [dict(name="root", parent="", x=0, y=0, scale=1.0 / density, z=0, frames=[], pivot=(0.5, 0.5))]
        for z, (bone, displays) in enumerate(symbols):
            frames = [frame_name(name, bone, i) for i in range(len(displays))]
            first = pictures[frames[0]]
            cx, cy = first.centre
            bones.append(dict(name=bone, parent="root", x=cx, y=-cy, scale=1, z=z + 1, frames=frames, pivot=(0.5, 0.5)))
        m = animate()
        m.child_scale = density
        out.append((name, bones, [m]))
    return out
