"""The red fox pet: its seven bone pictures, every costume and head-part piece, as SVG bodies.

Everything is drawn in figure space: design points, x to the right, y DOWN, (0, 0) between the feet,
the pet standing upright facing the player (its right side on the left of the picture). A piece is
drawn exactly where it sits on the resting pet; make_pet.py crops each picture and works out the
offsets from its bone. Bones and skin-coloured pieces are drawn in greys: the game tints them with
the look's skin colour, so white becomes the skin, light grey its shade and dark grey its outline.
"""

# tinted greys
SKIN, SHADE, LINE, SOCK = "#ffffff", "#e6e6e6", "#7c7c7c", "#505050"
INK = "#3f2a20"       # outline of coloured pieces
EYE = "#2b1d17"
PINK = "#ff8fa3"
WHITE = "#ffffff"
LW = 2.2              # outline width in design points


def _a(kw):
    out = []
    for k, v in kw.items():
        out.append('%s="%s"' % (k.rstrip("_").replace("_", "-"), v))
    return " ".join(out)


def E(cx, cy, rx, ry, fill, **kw):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s/>' % (cx, cy, rx, ry, fill, _a(kw))


def C(cx, cy, r, fill, **kw):
    return E(cx, cy, r, r, fill, **kw)


def P(d, fill, **kw):
    return '<path d="%s" fill="%s" %s/>' % (d, fill, _a(kw))


def R(x, y, w, h, fill, r=0, **kw):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" %s/>' % (x, y, w, h, r, fill, _a(kw))


def L(d, stroke, width, **kw):
    """An open stroked path with round ends."""
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" '
            'stroke-linejoin="round" %s/>' % (d, stroke, width, _a(kw)))


def O(shape_fn, *args, fill, line=INK, width=LW, **kw):
    """A shape with an outline."""
    return shape_fn(*args, fill, stroke=line, stroke_width=width, stroke_linejoin="round", **kw)


def G(body, transform):
    return '<g transform="%s">%s</g>' % (transform, body)


def mirror(body):
    """The same drawing mirrored about the figure's middle line."""
    return G(body, "scale(-1,1)")


def star_d(cx, cy, outer, inner, points=5, rot=-90.0):
    import math
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rot + i * 180.0 / points)
        pts.append("%.2f,%.2f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


def heart_d(cx, cy, s):
    return ("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
        cx, cy + s * 0.9,
        cx - s * 0.2, cy + s * 0.7, cx - s, cy + s * 0.2, cx - s, cy - s * 0.25,
        cx - s, cy - s * 0.8, cx - s * 0.2, cy - s * 0.9, cx, cy - s * 0.35,
        cx + s * 0.2, cy - s * 0.9, cx + s, cy - s * 0.8, cx + s, cy - s * 0.25,
        cx + s, cy + s * 0.2, cx + s * 0.2, cy + s * 0.7, cx, cy + s * 0.9))


# ------------------------------------------------------------------ the resting skeleton
# Joint of each bone in figure space; the root "Body" stands at its joint above the feet.
JOINTS = {
    "Body": (0, -44), "inner body": (0, -50), "head": (0, -80),
    "right leg": (-14, -30), "left leg": (14, -30), "right hand": (-24, -72), "Left hand": (24, -72),
}
PARENTS = {"Body": "", "inner body": "Body", "head": "Body", "right leg": "Body", "left leg": "Body",
           "right hand": "Body", "Left hand": "Body"}
# bare armature draw order (the game replaces it with its own list)
BONE_Z = {"left leg": 0, "right leg": 1, "Left hand": 2, "Body": 3, "inner body": 4, "head": 5, "right hand": 6}
BONE_FRAMES = {"left leg": "redfox/leg_left.png", "Left hand": "redfox/arm_left.png", "Body": "redfox/body.png",
               "right leg": "redfox/leg_right.png", "inner body": "redfox/belly.png",
               "head": "redfox/head.png", "right hand": "redfox/arm_right.png"}
# bone numbers of the catalogue's "attach"
BONE_NUMBER = {"left leg": 0, "Left hand": 1, "Body": 2, "right leg": 3, "inner body": 4, "head": 5,
               "right hand": 6}

EYE_Y, EYE_X = -120, 21
NOSE_Y, MOUTH_Y = -101, -92
PAW = (-35, -47)      # the right hand's paw (the left one is mirrored)
NECK_Y = -80


def bone_leg():
    leg = (P("M-24,-32 C-25,-20 -25,-12 -24,-8 L-6,-8 C-5,-14 -5,-24 -6,-32 Z", SKIN, stroke=LINE,
             stroke_width=LW) +
           P("M-24.6,-17 L-5.4,-17 L-5,-8 L-24,-8 Z", SOCK) +
           O(E, -16, -5, 12.5, 6, fill=SOCK, line=LINE) +
           E(-19, -7, 4, 1.6, "#8a8a8a"))
    return leg


def bone_arm():
    return (L("M-24,-71 L-34,-49", LINE, 16.4) + L("M-24,-71 L-34,-49", SKIN, 12) +
            L("M-30,-57 L-34,-49", SOCK, 12) + C(-35, -47, 7.2, SOCK, stroke=LINE, stroke_width=LW) +
            E(-37, -45, 2.6, 1.8, "#8a8a8a"))


def bone_body():
    tail = (P("M18,-30 C48,-24 78,-48 68,-84 C64,-98 50,-102 44,-94 C56,-76 46,-52 20,-48 Z", SKIN,
              stroke=LINE, stroke_width=LW) +
            P("M68,-84 C64,-98 50,-102 44,-94 C50,-86 52,-80 52,-74 C58,-76 64,-78 68,-84 Z", SOCK) +
            P("M30,-40 C46,-42 58,-56 58,-70", "none", stroke=SHADE, stroke_width=4, stroke_linecap="round"))
    torso = (P("M-21,-86 C-30,-72 -33,-42 -28,-27 C-20,-17 20,-17 28,-27 C33,-42 30,-72 21,-86 Z", SKIN,
               stroke=LINE, stroke_width=LW) +
             P("M-27,-30 C-18,-22 18,-22 27,-30 C25,-24 20,-19 0,-19 C-20,-19 -25,-24 -27,-30 Z", SHADE))
    return tail + torso


def bone_belly():
    return (E(0, -50, 17, 19, "#fffaf2", stroke="#d9c7b3", stroke_width=1.2) +
            E(0, -42, 12, 8, "#f5ebdd"))


def bone_head():
    head = ("M-47,-134 C-46,-172 46,-172 47,-134 C51,-120 58,-106 63,-92 L50,-95 C50,-85 44,-79 35,-78 "
            "C22,-72 -22,-72 -35,-78 C-44,-79 -50,-85 -50,-95 L-63,-92 C-58,-106 -51,-120 -47,-134 Z")
    return (P(head, SKIN, stroke=LINE, stroke_width=LW) +
            P("M-30,-160 C-16,-168 16,-168 30,-160 C18,-163 -18,-163 -30,-160 Z", SHADE))


BONES = {"left leg": mirror(bone_leg()), "right leg": bone_leg(), "Left hand": mirror(bone_arm()),
         "right hand": bone_arm(), "Body": bone_body(), "inner body": bone_belly(), "head": bone_head()}


# ------------------------------------------------------------------ head parts
# HEAD_PARTS[id] = (kind, [piece, ...]); piece = (svg, skin, flip, rotate). A piece with flip 1 reuses
# the picture of the piece before it: the game mirrors it about the head's middle.
HEAD_PARTS = {}


def registrar(table):
    """A decorator factory: @name(ident, kind) stores (kind, the function's pieces) under ident."""
    def register_as(ident, kind):
        def register(fn):
            table[ident] = (kind, fn())
            return fn
        return register
    return register_as


head_part = registrar(HEAD_PARTS)


def one(svg, skin=0):
    return [(svg, skin, 0, 0)]


def pair(svg, skin=0, rotate=0):
    """A left-side picture and its mirrored copy on the right."""
    return [(svg, skin, 0, rotate), (svg, skin, 1, rotate)]


def both_eyes(draw):
    return draw(-EYE_X) + mirror(draw(-EYE_X))


# hair (slot 0)
@head_part(1, "hair")
def hair_tuft():
    return one(P("M-14,-160 C-10,-178 -2,-184 4,-186 C0,-178 2,-172 8,-170 C10,-178 16,-180 20,-180 "
                 "C16,-172 18,-164 14,-158 Z", SKIN, stroke=LINE, stroke_width=LW), skin=1)


@head_part(23, "hair")
def hair_spiky():
    d = "M-34,-150 L-40,-176 L-22,-162 L-18,-190 L-4,-164 L6,-194 L12,-164 L28,-186 L28,-158 L44,-170 L36,-146 Z"
    return one(O(P, d, fill="#e2412f") + P("M-20,-158 L-16,-178 L-8,-160 Z M8,-160 L10,-180 L16,-162 Z", "#ff7a5c"))


@head_part(24, "hair")
def hair_bangs():
    d = ("M-46,-136 C-50,-168 -20,-182 6,-178 C30,-176 50,-162 48,-140 C40,-150 30,-152 22,-148 "
         "C18,-158 8,-156 0,-146 C-8,-156 -20,-154 -24,-144 C-32,-150 -40,-146 -46,-136 Z")
    return one(O(P, d, fill="#3a66d4") + P("M-20,-170 C-8,-176 10,-176 22,-170 C10,-172 -8,-172 -20,-170 Z",
                                           "#7fa4ff"))


@head_part(26, "hair")
def hair_braids():
    braid = "".join(O(E, -44, -128 + 13 * i, 7.5 - i * 0.6, 7.5, fill="#f0b541") for i in range(5))
    return pair(braid + O(C, -44, -68, 4.5, fill="#e2412f"))


@head_part(29, "hair")
def hair_afro():
    blobs = [(-52, -130, 22), (-42, -160, 24), (-16, -180, 25), (16, -180, 25), (42, -160, 24), (52, -130, 22),
             (0, -168, 30)]
    back = "".join(C(x, y, r + LW, INK) for x, y, r in blobs)
    front = "".join(C(x, y, r, "#4e3327") for x, y, r in blobs)
    curls = "".join(L("M%g,%g q4,-5 8,0" % (x - 4, y), "#7a5646", 2.4) for x, y, r in blobs)
    return one(back + front + curls)


@head_part(132, "hair")
def hair_side_part():
    d = ("M-46,-138 C-52,-170 -16,-184 10,-180 C36,-176 52,-160 48,-136 C42,-146 30,-154 12,-156 "
         "C-6,-158 -30,-152 -46,-138 Z")
    return one(O(P, d, fill="#5b3a29") + L("M-22,-172 C-10,-164 6,-162 26,-166", "#8a5a40", 3))


@head_part(133, "hair")
def hair_bun():
    return one(O(C, 0, -176, 16, fill="#2c2a3a") + L("M-22,-194 L20,-160", "#c9453b", 3.6) +
               O(C, 22, -159, 3.6, fill="#ffcf3f") +
               O(P, "M-40,-146 C-36,-168 36,-168 40,-146 C24,-156 -24,-156 -40,-146 Z", fill="#2c2a3a"))


@head_part(6000, "hair")
def hair_golden_curls():
    curls = "".join(O(C, x, -160 + abs(x) * 0.35, 11, fill="#ffd34d") for x in (-30, -15, 0, 15, 30))
    return one(curls + "".join(L("M%g,%g a5,5 0 1 1 6,4" % (x - 3, -162 + abs(x) * 0.35), "#e0a21a", 2.2)
                               for x in (-30, -15, 0, 15, 30)))


# ears (slot 1): the left-hand ear, mirrored for the right one
def ear(d, inner, tip=None, extra=""):
    art = P(d, SKIN, stroke=LINE, stroke_width=LW) + P(inner, "#b8b8b8")
    if tip:
        art += P(tip, SOCK)
    return art + extra


# the fox's own ear: outline, inner ear and dark tip
FOX_EAR = ("M-46,-142 C-52,-164 -50,-184 -44,-196 C-34,-186 -22,-170 -16,-160 Z",
           "M-42,-150 C-45,-164 -44,-176 -42,-184 C-36,-176 -29,-166 -25,-160 Z",
           "M-47,-178 C-47,-186 -46,-192 -44,-196 C-40,-192 -36,-186 -33,-182 C-37,-180 -43,-179 -47,-178 Z")


@head_part(2, "ears")
def ears_fox():
    return pair(ear(*FOX_EAR), skin=1)


@head_part(30, "ears")
def ears_fox_tufted():
    art = ear("M-50,-140 C-58,-166 -54,-190 -46,-202 C-34,-190 -20,-172 -14,-158 Z",
              "M-45,-150 C-50,-166 -48,-180 -45,-190 C-38,-180 -30,-168 -26,-160 Z",
              "M-50,-180 C-50,-190 -48,-198 -46,-202 C-42,-198 -37,-191 -34,-186 C-40,-184 -46,-182 -50,-180 Z")
    art += L("M-46,-202 L-48,-212 M-46,-202 L-42,-211", LINE, 2.4)
    return pair(art, skin=1)


@head_part(31, "ears")
def ears_round():
    return pair(O(C, -40, -160, 15, fill=SKIN, line=LINE) + C(-40, -160, 8, "#b8b8b8"), skin=1)


@head_part(32, "ears")
def ears_floppy():
    d = "M-40,-158 C-56,-162 -68,-146 -66,-120 C-65,-104 -58,-96 -52,-100 C-50,-116 -46,-134 -32,-150 Z"
    return pair(P(d, "#9a9a9a", stroke=LINE, stroke_width=LW) +
                P("M-60,-130 C-60,-118 -58,-108 -54,-104", "none", stroke="#bdbdbd", stroke_width=3,
                  stroke_linecap="round"), skin=1)


@head_part(33, "ears")
def ears_cat():
    return pair(ear("M-48,-140 L-46,-184 L-18,-160 Z", "M-43,-148 L-42,-172 L-26,-158 Z"), skin=1)


@head_part(34, "ears")
def ears_bunny():
    return pair(ear("M-26,-156 C-34,-190 -34,-220 -24,-228 C-12,-220 -10,-190 -12,-160 Z",
                    "M-22,-164 C-27,-190 -26,-210 -22,-216 C-17,-210 -15,-190 -16,-166 Z"), skin=1, rotate=-8)


@head_part(36, "ears")
def ears_long_pointed():
    return pair(ear("M-44,-138 C-66,-160 -78,-186 -80,-204 C-62,-192 -36,-172 -24,-158 Z",
                    "M-46,-150 C-58,-164 -66,-180 -70,-192 C-58,-182 -42,-168 -34,-160 Z",
                    "M-80,-204 C-74,-196 -70,-192 -66,-190 C-70,-188 -72,-186 -73,-184 C-76,-190 -78,-196 -80,-204 Z"),
                skin=1)


@head_part(37, "ears")
def ears_mouse():
    return pair(O(C, -46, -162, 22, fill=SKIN, line=LINE) + C(-46, -162, 14, "#c4c4c4"), skin=1)


@head_part(38, "ears")
def ears_elf():
    return pair(ear("M-56,-120 C-72,-130 -88,-142 -94,-156 C-78,-154 -60,-146 -48,-136 Z",
                    "M-60,-126 C-72,-133 -82,-142 -86,-150 C-76,-148 -64,-142 -56,-135 Z"), skin=1)


@head_part(98, "ears")
def ears_fox_ring():
    art = ear(*FOX_EAR)
    return [(art, 1, 0, 0), (art, 1, 1, 0),
            (L("M-47,-152 a5,5 0 1 0 3,-7", "#ffcf3f", 2.6), 0, 0, 0)]


# mouths (slot 2 and the moods 4 to 9)
def mouth(body):
    return one(body)


@head_part(3, "mouth")
def mouth_w():
    return mouth(L("M-9,-93 q4.5,5 9,0 q4.5,5 9,0", EYE, 2.4))


@head_part(100, "mouth")
def mouth_tongue_smile():
    return mouth(O(P, "M-10,-95 Q0,-80 10,-95 Z", fill="#7a2130", line=EYE, width=2.2) +
                 P("M-5,-88 Q0,-84 5,-88 Q0,-91 -5,-88 Z", PINK))


@head_part(101, "mouth")
def mouth_tongue_out():
    return mouth(O(P, "M2,-92 C2,-82 12,-82 12,-92 Z", fill=PINK, line=EYE, width=2) +
                 L("M-10,-93 Q0,-89 12,-93", EYE, 2.4))


@head_part(102, "mouth")
def mouth_smirk():
    return mouth(L("M-9,-92 Q2,-88 10,-96", EYE, 2.6) + L("M9,-98 l3,3", EYE, 2.2))


@head_part(103, "mouth")
def mouth_fang():
    return mouth(L("M-10,-94 Q0,-86 10,-94", EYE, 2.4) + O(P, "M3,-91 L5,-85 L7,-91.6 Z", fill=WHITE, width=1.4))


@head_part(108, "mouth")
def mouth_big_grin():
    return mouth(O(P, "M-13,-96 L13,-96 Q12,-80 0,-80 Q-12,-80 -13,-96 Z", fill="#7a2130", line=EYE, width=2.2) +
                 P("M-12,-95.5 L12,-95.5 L11.5,-92 L-11.5,-92 Z", WHITE) +
                 P("M-6,-84 Q0,-88 6,-84 Q0,-80.5 -6,-84 Z", PINK))


@head_part(109, "mouth")
def mouth_buck_teeth():
    return mouth(L("M-11,-95 Q0,-89 11,-95", EYE, 2.4) + O(R, -4.5, -93, 4.4, 6, fill=WHITE, width=1.4) +
                 O(R, 0.1, -93, 4.4, 6, fill=WHITE, width=1.4))


@head_part(118, "mouth")
def mouth_small_o_smile():
    return mouth(O(E, 0, -91, 5, 4.5, fill="#7a2130", line=EYE, width=2) + E(0, -89, 3, 1.6, PINK))


@head_part(121, "mouth")
def mouth_toothy_smile():
    return mouth(O(P, "M-13,-95 Q0,-78 13,-95 Z", fill=WHITE, line=EYE, width=2.2) +
                 L("M-6,-94.6 L-5,-88 M0,-94.6 L0,-86 M6,-94.6 L5,-88", "#9a8f8a", 1.2))


@head_part(134, "mouth")
def mouth_happy_open():
    return mouth(O(P, "M-8,-94 Q0,-82 8,-94 Q0,-96 -8,-94 Z", fill="#7a2130", line=EYE, width=2) +
                 P("M-4,-88 Q0,-85 4,-88 Q0,-90 -4,-88 Z", PINK))


@head_part(135, "mouth")
def mouth_gentle_smile():
    return mouth(L("M-8,-94 Q0,-87 8,-94", EYE, 2.4) + L("M-10,-95.5 l2,1.5 M10,-95.5 l-2,1.5", EYE, 2))


@head_part(136, "mouth")
def mouth_omega():
    return mouth(L("M-10,-95 q2.5,6 5,0 q2.5,6 5,0 q2.5,6 5,0 q2.5,6 5,0", EYE, 2.2))


@head_part(137, "mouth")
def mouth_tongue_tip():
    return mouth(O(P, "M-2,-92 C-2,-86 6,-86 6,-92 Z", fill=PINK, line=EYE, width=1.8) +
                 L("M-9,-94 q4.5,4 9,0 q4.5,4 9,0", EYE, 2.4))


@head_part(138, "mouth")
def mouth_lopsided():
    return mouth(O(P, "M-12,-96 Q-4,-82 10,-92 Q0,-92 -12,-96 Z", fill="#7a2130", line=EYE, width=2) +
                 P("M-6,-89 Q-2,-86 3,-88 Q-1,-91 -6,-89 Z", PINK))


@head_part(139, "mouth")
def mouth_tiny_v():
    return mouth(L("M-4,-94 L0,-90 L4,-94", EYE, 2.4))


@head_part(4, "mouth")
def mood_gritted():
    return mouth(O(R, -11, -97, 22, 9, fill=WHITE, r=3, line=EYE, width=2.2) +
                 L("M-11,-92.5 L11,-92.5 M-5.5,-97 L-5.5,-88 M0,-97 L0,-88 M5.5,-97 L5.5,-88", EYE, 1.3))


@head_part(5, "mouth")
def mood_pucker():
    return mouth(L("M-2,-98 q6,2.5 0,5 q6,2.5 0,5", EYE, 2.6) + E(-8, -91, 3, 1.4, PINK, opacity=0.8))


@head_part(6, "mouth")
def mood_laugh():
    return mouth(O(P, "M-14,-97 L14,-97 Q13,-76 0,-76 Q-13,-76 -14,-97 Z", fill="#7a2130", line=EYE, width=2.2) +
                 P("M-8,-81 Q0,-88 8,-81 Q0,-76.6 -8,-81 Z", PINK))


@head_part(7, "mouth")
def mood_shock():
    return mouth(O(E, 0, -88, 7, 9.5, fill="#7a2130", line=EYE, width=2.2) + E(0, -83, 4, 2.5, PINK))


@head_part(8, "mouth")
def mood_flat():
    return mouth(L("M-8,-92 L8,-92", EYE, 2.6))


@head_part(9, "mouth")
def mood_wavy():
    return mouth(L("M-12,-92 q3,-4 6,0 q3,4 6,0 q3,-4 6,0 q3,4 6,0", EYE, 2.4))


# cheeks (slot 3)
@head_part(45, "cheeks")
def cheeks_blush():
    return pair(E(-37, -101, 8, 4.6, "#ff7d8e", opacity=0.55))


@head_part(50, "cheeks")
def cheeks_freckles():
    return pair(C(-38, -104, 1.6, "#a0522d") + C(-33, -101, 1.6, "#a0522d") + C(-40, -99, 1.6, "#a0522d"))


@head_part(51, "cheeks")
def cheeks_rosy():
    return pair(C(-36, -101, 8, "#ff6f8b", opacity=0.75) + C(-38.5, -103.5, 2.2, WHITE, opacity=0.8))


@head_part(140, "cheeks")
def cheeks_stars():
    return pair(O(P, star_d(-38, -101, 6.5, 3), fill="#ffd84a", width=1.4))


@head_part(141, "cheeks")
def cheeks_hearts():
    return pair(P(heart_d(-37, -101, 5), "#ff5f7e"))


@head_part(142, "cheeks")
def cheeks_swirls():
    return pair(L("M-37,-101 a2,2 0 1 1 3,2 a4,4 0 1 1 -6,-5", "#ff5fa2", 2.2))


# noses (slot 4)
@head_part(11, "nose")
def nose_fox():
    return one(O(P, "M-6,-104 C-6,-108 6,-108 6,-104 C6,-100 2,-98 0,-98 C-2,-98 -6,-100 -6,-104 Z", fill=EYE,
                 width=1.2) + E(-2, -105, 1.8, 1.1, "#8c7a72"))


@head_part(52, "nose")
def nose_heart():
    return one(O(P, heart_d(0, -103, 5.2), fill="#ff5f7e", width=1.4))


@head_part(55, "nose")
def nose_clown():
    return one(O(C, 0, -103, 6.4, fill="#e8302e", width=1.6) + C(-2, -105, 1.8, WHITE, opacity=0.85))


@head_part(57, "nose")
def nose_cat():
    return one(O(P, "M-4.5,-105 L4.5,-105 L0,-100 Z", fill="#ff9fb4", width=1.4))


@head_part(125, "nose")
def nose_bear():
    return one(O(E, 0, -103, 8, 5.2, fill="#6b4430", width=1.4) + E(-2.5, -104.5, 2.2, 1.2, "#b08a74"))


@head_part(143, "nose")
def nose_button():
    return one(O(C, 0, -103, 4.4, fill="#5a3b2c", width=1.2) + C(-1.4, -104.4, 1.2, WHITE))


@head_part(144, "nose")
def nose_snout():
    return one(O(E, 0, -102, 9, 6.5, fill="#ffb0c0", line="#c0607a", width=1.6) +
               E(-3.2, -102, 1.5, 2.4, "#c0607a") + E(3.2, -102, 1.5, 2.4, "#c0607a"))


# eyes (slot 5 and the moods 13 to 19)
def round_eye(x, rx=6, ry=7.5, iris=EYE, shine=2.4):
    return (E(x, EYE_Y, rx, ry, iris) + C(x - rx * 0.35, EYE_Y - ry * 0.4, shine, WHITE) +
            C(x + rx * 0.3, EYE_Y + ry * 0.35, shine * 0.45, WHITE))


@head_part(12, "eyes")
def eyes_default():
    return one(both_eyes(lambda x: round_eye(x)))


@head_part(61, "eyes")
def eyes_anime():
    def eye(x):
        return (E(x, EYE_Y, 8, 10, EYE) + E(x, EYE_Y + 2.5, 5.5, 6, "#6b3d2a") + C(x - 3, EYE_Y - 4, 3.2, WHITE) +
                C(x + 3, EYE_Y + 4, 1.6, WHITE))
    return one(both_eyes(eye))


def lidded(eye, lid):
    """Eyes under half-closed lids: the lids take the skin colour, the eyes keep theirs."""
    return [(both_eyes(eye), 0, 0, 0), (both_eyes(lid), 1, 0, 0)]


@head_part(63, "eyes")
def eyes_sleepy_cool():
    return lidded(lambda x: E(x, EYE_Y + 1, 6.5, 6.5, EYE) + C(x - 2, EYE_Y + 2, 1.8, WHITE),
                  lambda x: O(P, "M%g,%g h17 v8.5 h-17 Z" % (x - 8.5, EYE_Y - 8), fill=SKIN, line=LINE, width=1.6) +
                  L("M%g,%g h16" % (x - 8, EYE_Y + 0.5), EYE, 2.4))


@head_part(70, "eyes")
def eyes_lashes():
    def eye(x):
        return round_eye(x, 6.5, 8) + L("M%g,%g l-4,-3 M%g,%g l-4,0" % (x - 5, EYE_Y - 5, x - 6, EYE_Y - 1), EYE, 2)
    return one(both_eyes(eye))


@head_part(71, "eyes")
def eyes_dots():
    return one(both_eyes(lambda x: C(x, EYE_Y, 4, EYE) + C(x - 1.3, EYE_Y - 1.4, 1.2, WHITE)))


@head_part(127, "eyes")
def eyes_green_sparkle():
    def eye(x):
        return (E(x, EYE_Y, 8, 9.5, EYE) + E(x, EYE_Y + 1.5, 6, 7, "#39b54a") + C(x, EYE_Y + 1.5, 3, EYE) +
                P(star_d(x - 3, EYE_Y - 3.5, 3.6, 1.4, 4, 0), WHITE) + C(x + 3, EYE_Y + 4, 1.3, WHITE))
    return one(both_eyes(eye))


@head_part(128, "eyes")
def eyes_confident():
    def eye(x):
        return round_eye(x, 5.5, 7) + L("M%g,%g q7,-5 14,-1" % (x - 7, EYE_Y - 10), EYE, 2.6)
    return one(both_eyes(eye))


@head_part(148, "eyes")
def eyes_smug():
    return lidded(lambda x: E(x, EYE_Y + 1, 6, 6, EYE) + C(x - 2, EYE_Y + 1.5, 1.6, WHITE),
                  lambda x: P("M%g,%g q8,-6 16,0 v-7 h-16 Z" % (x - 8, EYE_Y - 0.5), SKIN) +
                  L("M%g,%g q8,-5 16,0" % (x - 8, EYE_Y - 0.5), EYE, 2.4))


@head_part(149, "eyes")
def eyes_blue():
    def eye(x):
        return (E(x, EYE_Y, 7, 8.5, EYE) + E(x, EYE_Y + 1.5, 5, 6, "#2f7fe0") + C(x, EYE_Y + 1.5, 2.4, EYE) +
                C(x - 2.6, EYE_Y - 3.4, 2.6, WHITE))
    return one(both_eyes(eye))


@head_part(150, "eyes")
def eyes_shimmer():
    def eye(x):
        return (E(x, EYE_Y, 9, 11, EYE) + E(x, EYE_Y + 3, 7, 7, "#8a4fd6") + C(x - 3.5, EYE_Y - 4.5, 3.6, WHITE) +
                C(x + 3.5, EYE_Y + 4.5, 2, WHITE) + C(x + 4, EYE_Y - 3, 1.2, WHITE))
    return one(both_eyes(eye))


@head_part(13, "eyes")
def mood_squeeze():
    return one(L("M-26,-126 L-16,-120 L-26,-114", EYE, 3) + L("M26,-126 L16,-120 L26,-114", EYE, 3))


@head_part(14, "eyes")
def mood_wink():
    return one(round_eye(-EYE_X) + L("M14,-119 q7,-7 14,0", EYE, 3) +
               P(heart_d(31, -130, 3.4), "#ff5f7e"))


@head_part(15, "eyes")
def mood_closed_happy():
    return one(both_eyes(lambda x: L("M%g,%g q7,-9 14,0" % (x - 7, EYE_Y + 2), EYE, 3)))


@head_part(16, "eyes")
def mood_worried():
    def eye(x):
        return round_eye(x, 5, 6.5, shine=2) + L("M%g,%g l12,-5" % (x - 7, EYE_Y - 8), EYE, 2.4)
    return one(both_eyes(eye))


@head_part(17, "eyes")
def mood_flat_eyes():
    return one(both_eyes(lambda x: L("M%g,%g h14 M%g,%g h14" % (x - 7, EYE_Y - 2.5, x - 7, EYE_Y + 2.5), EYE, 2.6)))


@head_part(18, "eyes")
def mood_side_glance():
    def eye(x):
        return (E(x, EYE_Y + 1, 6.5, 5, WHITE, stroke=EYE, stroke_width=2) + C(x + 3, EYE_Y + 1.5, 3, EYE) +
                L("M%g,%g h15" % (x - 7.5, EYE_Y - 3.5), EYE, 2.8))
    return one(both_eyes(eye) + L("M-38,-106 l3,-4 M-34,-106 l3,-4 M30,-106 l3,-4 M34,-106 l3,-4", "#ff6f8b", 1.8))


@head_part(19, "eyes")
def mood_star_eyes():
    return one(both_eyes(lambda x: O(P, star_d(x, EYE_Y, 9.5, 4.2), fill="#ffd23f", line="#d08a00", width=1.6) +
                         C(x - 2.4, EYE_Y - 2.4, 1.6, WHITE)))


# face markings (slot 6)
MUZZLE = ("M-46,-98 C-42,-110 -26,-110 -14,-104 C-8,-108 8,-108 14,-104 C26,-110 42,-110 46,-98 "
          "C50,-88 40,-80 30,-79 C18,-74 -18,-74 -30,-79 C-40,-80 -50,-88 -46,-98 Z")


@head_part(20, "marking")
def mark_fox_cheeks():
    return one(P(MUZZLE, "#fffaf2") + P("M-4,-108 C-2,-116 2,-116 4,-108 Z", "#fffaf2"))


@head_part(83, "marking")
def mark_muzzle_gem():
    return one(P(MUZZLE, "#fffaf2") + O(P, "M0,-150 L6,-143 L0,-136 L-6,-143 Z", fill="#3ec7e8", width=1.4) +
               P("M-2,-146 L0,-148 L2,-146 Z", WHITE))


@head_part(84, "marking")
def mark_round_muzzle():
    return one(E(0, -92, 24, 15, "#fffaf2"))


@head_part(87, "marking")
def mark_beard():
    d = ("M-52,-104 C-56,-80 -40,-56 -20,-52 C-12,-44 12,-44 20,-52 C40,-56 56,-80 52,-104 "
         "C40,-96 26,-96 14,-100 C6,-96 -6,-96 -14,-100 C-26,-96 -40,-96 -52,-104 Z")
    curls = "".join(L("M%g,%g a4,4 0 1 1 6,2" % (x, y), "#d8d0c8", 1.6)
                    for x, y in ((-40, -84), (-24, -70), (-6, -62), (12, -68), (30, -80)))
    return one(O(P, d, fill=WHITE, line="#cfc6bd", width=1.6) + curls +
               P("M-16,-100 C-8,-104 8,-104 16,-100 C8,-96 -8,-96 -16,-100 Z", "#efe8e0"))


@head_part(88, "marking")
def mark_shiba():
    return one(P(MUZZLE, "#fffaf2") + E(-17, -138, 4.2, 3, "#fffaf2") + E(17, -138, 4.2, 3, "#fffaf2"))


@head_part(90, "marking")
def mark_freckle_muzzle():
    dots = "".join(C(x, y, 1.5, "#c98a5a") for x, y in ((-30, -96), (-25, -92), (-34, -91), (30, -96), (25, -92),
                                                        (34, -91)))
    return one(P(MUZZLE, "#fffaf2") + dots)


@head_part(91, "marking")
def mark_snowy_face():
    d = "M-50,-104 C-44,-128 -16,-126 0,-116 C16,-126 44,-128 50,-104 C54,-86 40,-76 0,-74 C-40,-76 -54,-86 -50,-104 Z"
    return one(P(d, "#fffaf2") + P("M-6,-130 C-4,-140 4,-140 6,-130 C4,-124 -4,-124 -6,-130 Z", "#fffaf2"))


@head_part(145, "marking")
def mark_flame():
    return one(P(MUZZLE, "#fffaf2") +
               O(P, "M0,-136 C-8,-142 -6,-152 0,-160 C1,-152 8,-150 6,-142 C5,-138 3,-136 0,-136 Z", fill="#ff5a36",
                 width=1.2) + P("M0,-139 C-3,-142 -2,-147 0,-150 C1,-146 4,-144 2,-141 Z", "#ffd23f"))


@head_part(146, "marking")
def mark_mask():
    d = ("M-52,-128 C-40,-136 -16,-134 0,-126 C16,-134 40,-136 52,-128 C54,-118 46,-108 32,-108 "
         "C20,-108 10,-114 0,-114 C-10,-114 -20,-108 -32,-108 C-46,-108 -54,-118 -52,-128 Z")
    return one(P(d, "#4a3b52") + P(MUZZLE, "#fffaf2"))


@head_part(147, "marking")
def mark_stripes():
    return one(P(MUZZLE, "#fffaf2")) + pair(L("M-48,-112 L-34,-109 M-49,-104 L-35,-103", "#2b2b3a", 3.6))


# ------------------------------------------------------------------ costumes
# COSTUMES[id] = (kind, [(bone name, svg), ...]) in catalogue (drawing) order.
COSTUMES = {}
costume = registrar(COSTUMES)


def torso_d(hem=-30, neck=-86, flare=0):
    return ("M-23,%g C-32,-72 -35,-46 %g,%g L%g,%g C35,-46 32,-72 23,%g Z"
            % (neck, -32 - flare, hem, 32 + flare, hem, neck))


def shirt(fill, hem=-30, flare=0, detail=""):
    return O(P, torso_d(hem, flare=flare), fill=fill) + detail


def sleeve(fill, to=0.55, cuff=None, wide=17.5):
    """The right sleeve from the shoulder down the arm; `to` is how far down (1 = to the paw)."""
    x1, y1 = -24 + (-34 + 24) * to, -71 + (-49 + 71) * to
    art = L("M-24,-71 L%g,%g" % (x1, y1), INK, wide + LW * 2) + L("M-24,-71 L%g,%g" % (x1, y1), fill, wide)
    if cuff:
        art += L("M%g,%g L%g,%g" % (x1 + 0.9, y1 - 2, x1, y1), cuff, wide)
    return art


def trouser(fill, to=-14, detail=""):
    return O(P, "M-26,-34 L-26,%g L-4,%g L-4,-34 Z" % (to, to), fill=fill) + detail


def outfit(front, sleeve_art, trouser_art=None, back=None, left_sleeve=None):
    """Pieces in catalogue order: the back on the body, trousers on both legs, both sleeves, the front."""
    pieces = []
    if back:
        pieces.append(("Body", back))
    if trouser_art:
        pieces += [("left leg", mirror(trouser_art)), ("right leg", trouser_art)]
    pieces.append(("Left hand", mirror(left_sleeve or sleeve_art)))
    pieces.append(("inner body", front))
    pieces.append(("right hand", sleeve_art))
    return pieces


def buttons(x, ys, fill="#ffd23f"):
    return "".join(O(C, x, y, 2.2, fill=fill, width=1.2) for y in ys)


@costume(2001, "outfit")
def royal_tunic():
    front = (shirt("#c62f3a", -26, 2) + P("M-3,-86 L3,-86 L3,-26 L-3,-26 Z", "#ffd23f") +
             O(R, -33, -46, 66, 7, fill="#ffd23f", width=1.6) + O(R, -5, -48, 10, 11, fill="#ffef9a", r=2, width=1.4))
    back = O(P, "M-26,-84 C-44,-60 -50,-30 -46,-8 L46,-8 C50,-30 44,-60 26,-84 Z", fill="#8e1f3a") + \
        L("M-44,-10 L44,-10", "#ffd23f", 3)
    return outfit(front, sleeve("#c62f3a", 0.75, "#ffd23f"), trouser(WHITE, -16), back)


@costume(2052, "outfit")
def chef_jacket():
    front = shirt(WHITE, -28, 1, buttons(-9, (-74, -62, -50, -38), "#e0e0e0") + buttons(9, (-74, -62, -50, -38), "#e0e0e0") +
                  L("M-23,-86 Q0,-72 23,-86", "#d0d0d0", 3))
    checks = "".join(R(-26 + 5.5 * i, -34 + 5 * j, 5.5, 5, "#2b2b2b") for i in range(4) for j in range(4) if (i + j) % 2 == 0)
    return outfit(front, sleeve(WHITE, 0.7), trouser(WHITE, -14, checks + P("M-26,-34 L-26,-14 L-4,-14 L-4,-34 Z", "none", stroke=INK, stroke_width=LW)))


@costume(2059, "outfit")
def striped_top():
    stripes = "".join(R(-36, y, 72, 4, "#2f5fb8") for y in range(-80, -30, 9))
    front = ('<clipPath id="t"><path d="%s"/></clipPath>' % torso_d(-30) + O(P, torso_d(-30), fill=WHITE) +
             '<g clip-path="url(#t)">%s</g>' % stripes + P(torso_d(-30), "none", stroke=INK, stroke_width=LW))
    def band(t):
        cx, cy = -24 - 10 * t, -71 + 22 * t   # a point down the arm; the band runs across it
        return L("M%g,%g L%g,%g" % (cx - 7.2, cy - 3.3, cx + 7.2, cy + 3.3), "#2f5fb8", 3.6)
    sl = sleeve(WHITE, 0.7) + band(0.28) + band(0.52)
    return outfit(front, sl, trouser("#2e2b3a", -14))


@costume(2073, "outfit")
def tuxedo():
    front = (shirt("#22202c", -26, 2) + O(P, "M-10,-86 L10,-86 L4,-40 L-4,-40 Z", fill=WHITE, width=1.4) +
             P("M-10,-86 L-2,-60 L-14,-70 Z M10,-86 L2,-60 L14,-70 Z", "#3a3848") +
             O(P, "M-8,-80 L0,-76 L8,-80 L8,-70 L0,-74 L-8,-70 Z", fill="#d8283a", width=1.2) + buttons(0, (-58, -48)))
    tails = O(P, "M-22,-60 L-30,-6 L-8,-22 L0,-40 L8,-22 L30,-6 L22,-60 Z", fill="#22202c")
    return outfit(front, sleeve("#22202c", 0.8, WHITE), trouser("#22202c", -12), tails)


@costume(2074, "outfit")
def sports_jersey():
    front = shirt("#e8403a", -30, 0, O(P, star_d(0, -56, 11, 5), fill=WHITE, width=1.4) +
                  L("M-16,-86 Q0,-74 16,-86", WHITE, 3.4))
    shorts = trouser("#2f5fb8", -20, L("M-25,-21.5 L-5,-21.5", WHITE, 2.4))
    return outfit(front, sleeve("#e8403a", 0.45, WHITE), shorts)


@costume(2075, "outfit")
def gift_coat():
    front = (shirt("#d12c36", -24, 3) + O(R, -34, -30, 68, 8, fill=WHITE, r=4, width=1.6) +
             O(R, -32, -52, 64, 8, fill="#2b2020", width=1.4) + O(R, -6, -54, 12, 12, fill="#ffd23f", r=2, width=1.4) +
             R(-2.5, -51, 5, 6, "#2b2020") + O(P, "M-4,-86 L4,-86 L4,-54 L-4,-54 Z", fill=WHITE, width=1.2))
    boots = trouser("#d12c36", -16) + O(P, "M-27,-18 L-27,-8 L-3,-8 L-3,-18 Z", fill="#2b2020")
    return outfit(front, sleeve("#d12c36", 0.85, WHITE), boots)


@costume(2076, "outfit")
def leaf_tunic():
    leaves = "".join(O(P, "M%g,-36 q5,8 0,16 q-5,-8 0,-16 Z" % x, fill="#5fbf4a", line="#2f7a32", width=1.4)
                     for x in (-26, -16, -6, 4, 14, 24))
    front = leaves + shirt("#7cd35f", -32, 0, L("M0,-84 L0,-40 M0,-72 l-8,-6 M0,-60 l8,-6 M0,-48 l-8,-6", "#3f9a3a", 2))
    return outfit(front, sleeve("#7cd35f", 0.5), trouser("#b8e6a0", -14))


@costume(2077, "outfit")
def puffer_jacket():
    quilt = "".join(L("M-31,%g Q0,%g 31,%g" % (y, y + 4, y), "#1e8a8a", 1.8) for y in (-74, -62, -50, -40))
    front = shirt("#2fc0c0", -28, 3, quilt + L("M0,-86 L0,-28", "#1e8a8a", 2.4) +
                  O(R, -20, -92, 40, 10, fill="#2fc0c0", r=5, line="#176d6d", width=1.6))
    sl = sleeve("#2fc0c0", 0.85, "#1e8a8a", 19)
    return outfit(front, sl, trouser("#8a5a3a", -12))


@costume(2078, "outfit")
def party_shirt():
    flowers = "".join(P(star_d(x, y, 5, 2.2, 5), "#ffffff") + C(x, y, 1.6, "#ff5f7e")
                      for x, y in ((-18, -74), (14, -70), (-8, -52), (20, -46), (-22, -40)))
    front = shirt("#ff9f1c", -30, 1, flowers + P("M-8,-86 L0,-74 L8,-86 Z", WHITE) + buttons(0, (-66, -54, -42), WHITE))
    return outfit(front, sleeve("#ff9f1c", 0.45), trouser(WHITE, -20))


@costume(2079, "outfit")
def kimono():
    front = (O(P, "M-23,-86 C-32,-72 -38,-40 -36,-12 L36,-12 C38,-40 32,-72 23,-86 Z", fill="#ff8fb6") +
             P("M-12,-86 L0,-66 L12,-86 L6,-86 L0,-74 L-6,-86 Z", WHITE) +
             P("M-12,-86 L0,-66 L-3,-62 L-16,-84 Z", "#ffffff") +
             O(R, -34, -58, 68, 12, fill="#7a3fa0", width=1.6) + O(R, -6, -60, 12, 16, fill="#ffd23f", r=3, width=1.4) +
             "".join(P(star_d(x, y, 4, 1.8, 5), "#ffd6e6") for x, y in ((-22, -30), (18, -24), (-4, -22), (24, -76), (-20, -76))))
    wide = (O(P, "M-22,-76 L-44,-70 L-50,-44 L-30,-44 Z", fill="#ff8fb6") + L("M-48,-46 L-31,-46", "#ffd6e6", 3))
    return outfit(front, wide)


@costume(2080, "outfit")
def waistcoat():
    front = (shirt(WHITE, -30) + O(P, "M-23,-84 C-32,-70 -34,-46 -31,-32 L-2,-28 L-2,-62 Z", fill="#8a5a3a") +
             O(P, "M23,-84 C32,-70 34,-46 31,-32 L2,-28 L2,-62 Z", fill="#8a5a3a") +
             buttons(-6, (-54, -44, -35)) + L("M-22,-50 Q-14,-46 -8,-50", "#ffd23f", 1.6))
    return outfit(front, sleeve(WHITE, 0.7, "#e8e8e8"), trouser("#6b6f7a", -12, L("M-15,-32 L-15,-14", "#585b66", 1.6)))


@costume(2081, "outfit")
def lab_coat():
    front = (shirt("#6aa8ff", -34) + O(P, "M-23,-86 C-33,-70 -36,-40 -34,-14 L-6,-14 L-6,-60 L-14,-86 Z", fill=WHITE) +
             O(P, "M23,-86 C33,-70 36,-40 34,-14 L6,-14 L6,-60 L14,-86 Z", fill=WHITE) +
             O(R, 12, -62, 14, 12, fill=WHITE, r=2, width=1.4) + L("M16,-64 L16,-72 M20,-64 L21,-71", "#e8403a", 2.4) +
             L("M20,-64 L21,-71", "#2f5fb8", 2.4))
    back = O(P, "M-30,-60 L-34,-10 L34,-10 L30,-60 Z", fill="#f2f2f2")
    return outfit(front, sleeve(WHITE, 0.9, "#f0f0f0"), trouser("#3a4a6a", -12), back)


def topwear(front, sleeve_art):
    return [("Left hand", mirror(sleeve_art)), ("inner body", front), ("right hand", sleeve_art)]


@costume(3, "top")
def star_tee():
    return topwear(shirt("#4cc38a", -32, 0, O(P, star_d(0, -58, 11, 5), fill="#ffe14a", width=1.4) +
                         L("M-12,-86 Q0,-78 12,-86", "#2f9a68", 3)), sleeve("#4cc38a", 0.4))


@costume(4, "top")
def wizard_robe():
    stars = "".join(P(star_d(x, y, 4.2, 1.8), "#ffe14a") for x, y in ((-18, -66), (14, -52), (-10, -34), (20, -26), (4, -76)))
    moon = P("M-14,-50 a7,7 0 1 0 6,10 a5.5,5.5 0 1 1 -6,-10 Z", "#ffe14a")
    front = O(P, "M-23,-86 C-34,-66 -40,-30 -40,-8 L40,-8 C40,-30 34,-66 23,-86 Z", fill="#6c3fb8") + stars + moon
    wide = O(P, "M-22,-76 L-42,-66 L-46,-42 L-28,-46 Z", fill="#6c3fb8") + L("M-45,-44 L-29,-47", "#ffe14a", 2.6)
    return topwear(front, wide)


@costume(68, "top")
def hoodie():
    front = shirt("#ff8a3d", -28, 2, O(P, "M-16,-48 L16,-48 L20,-32 L-20,-32 Z", fill="#ff7a28", width=1.6) +
                  L("M-6,-84 L-7,-66 M6,-84 L7,-66", WHITE, 2) + C(-7, -65, 1.8, WHITE) + C(7, -65, 1.8, WHITE))
    return topwear(front, sleeve("#ff8a3d", 0.9, "#e86a20"))


@costume(69, "top")
def cowboy_vest():
    front = (shirt("#6d9ad6", -30) + O(P, "M-23,-84 C-32,-70 -34,-46 -31,-30 L-10,-30 L-8,-76 Z", fill="#8a5030") +
             O(P, "M23,-84 C32,-70 34,-46 31,-30 L10,-30 L8,-76 Z", fill="#8a5030") +
             O(P, star_d(-19, -60, 7, 3.2), fill="#ffd23f", width=1.4) + L("M-31,-36 L-10,-36", "#5a3018", 1.6))
    return topwear(front, sleeve("#6d9ad6", 0.8, "#4f7ab8"))


@costume(73, "top")
def viking_tunic():
    front = (shirt("#9a6a3a", -26, 2) + O(R, -33, -44, 66, 7, fill="#4a2f20", width=1.6) +
             O(R, -5, -45.5, 10, 10, fill="#c0c0c8", r=1.5, width=1.4) +
             "".join(O(C, x, -84 + abs(x) * 0.12, 6, fill="#d9c7a8", line="#8a7458", width=1.4) for x in (-20, -10, 0, 10, 20)))
    return topwear(front, sleeve("#9a6a3a", 0.7, "#d9c7a8"))


def shoes(art):
    """A right shoe and the mirrored left one."""
    return [("left leg", mirror(art)), ("right leg", art)]


def shoe(fill, sole=WHITE, detail="", h=7.5, front=13.5):
    return (O(P, "M%g,-3 C%g,%g -16,%g -16,%g C-10,%g -3,-10 -3,-3 Z" % (-16 - front, -16 - front, -3 - h, -3 - h * 1.4,
                                                                      -3 - h * 1.4, -3 - h * 1.4), fill=fill) +
            O(R, -16 - front - 0.5, -4, front + 14, 4.5, fill=sole, r=2.2, width=1.6) + detail)


@costume(1004, "shoes")
def sneakers():
    return shoes(shoe("#e8403a", WHITE, L("M-22,-9 l6,2 M-20,-12 l6,2", WHITE, 1.6)))


@costume(1005, "shoes")
def pointed_shoes():
    art = (O(P, "M-36,-12 C-30,-6 -24,-12 -16,-14 C-8,-14 -4,-10 -3,-2 L-28,-2 C-30,-6 -34,-8 -36,-12 Z", fill="#7a3fa0") +
           O(C, -36, -12, 2.4, fill="#ffe14a", width=1.2))
    return shoes(art)


@costume(1041, "shoes")
def loafers():
    return shoes(shoe("#8a5030", "#5a3018", O(R, -22, -10, 8, 3, fill="#5a3018", width=1)))


@costume(1048, "shoes")
def dress_shoes():
    return shoes(shoe("#2b2630", "#1a1620", E(-22, -8, 4, 1.6, "#7a7480")))


@costume(1049, "shoes")
def sandals():
    art = (O(R, -29, -4, 26, 4, fill="#c08850", r=1, width=1.6) + O(R, -27, -1, 4, 3, fill="#8a5a30", width=1) +
           O(R, -10, -1, 4, 3, fill="#8a5a30", width=1) + L("M-22,-5 L-16,-10 L-10,-5", "#e8403a", 2.4))
    return shoes(art)


@costume(1050, "shoes")
def high_tops():
    return shoes(O(R, -26, -20, 22, 16, fill="#3a66d4", r=3) + shoe("#3a66d4", WHITE, O(C, -9, -14, 3, fill=WHITE, width=1.2) +
                                                                    L("M-22,-16 h8 M-22,-12 h8", WHITE, 1.6)))


@costume(1051, "shoes")
def cowboy_boots():
    art = (O(P, "M-26,-22 L-6,-22 L-5,-4 L-30,-4 C-31,-8 -28,-10 -26,-11 Z", fill="#9a5a2a") +
           O(R, -31, -5, 27, 4.5, fill="#5a3018", r=1.5, width=1.4) + L("M-22,-18 q4,4 8,0", "#ffd23f", 1.6) +
           O(C, -3, -6, 3.4, fill="#d0d0d8", width=1.2))
    return shoes(art)


@costume(1054, "shoes")
def fur_boots():
    art = (O(R, -28, -16, 25, 14, fill="#8a5a3a", r=4) +
           "".join(O(C, x, -16, 3.8, fill="#e8dcc8", line="#a08a6a", width=1.2) for x in (-26, -20, -14, -8, -3)) +
           O(R, -30, -5, 28, 4.5, fill="#5a3a2a", r=2, width=1.4))
    return shoes(art)


# things on the back (drawn behind the body)
@costume(4032, "back")
def gift_sack():
    return [("Body", O(P, "M10,-70 C-4,-96 24,-118 50,-108 C70,-100 72,-74 56,-60 C44,-52 22,-56 10,-70 Z", fill="#b07a4a") +
             L("M18,-78 q8,6 18,2", "#7a5030", 2.2) + O(R, 40, -116, 12, 10, fill="#e8403a", r=2, width=1.4) +
             L("M46,-116 v10", "#ffd23f", 2) + O(R, 22, -120, 10, 9, fill="#3ec7e8", r=2, width=1.4))]


@costume(4102, "back")
def hero_cape():
    return [("Body", O(P, "M-22,-84 C-46,-60 -56,-30 -52,-6 C-30,-12 -14,-4 0,-10 C14,-4 30,-12 52,-6 "
                          "C56,-30 46,-60 22,-84 Z", fill="#d8283a") + L("M-46,-14 C-30,-18 -14,-10 0,-16", "#a81a2a", 2))]


@costume(4103, "back")
def fairy_wings():
    wing = (O(P, "M-12,-74 C-40,-128 -104,-132 -96,-92 C-90,-66 -44,-62 -12,-66 Z", fill="#aee3ff", line="#4a98d0", width=1.8) +
            O(P, "M-12,-62 C-44,-62 -86,-42 -70,-22 C-56,-8 -28,-34 -12,-54 Z", fill="#ffc6ec", line="#c8609e", width=1.8) +
            L("M-18,-72 C-40,-96 -66,-106 -84,-100", WHITE, 2.2, opacity=0.9) + L("M-18,-60 C-36,-52 -52,-40 -62,-28", WHITE, 2,
                                                                                   opacity=0.9) +
            C(-70, -100, 3, WHITE, opacity=0.8) + C(-56, -36, 2.4, WHITE, opacity=0.8))
    return [("Body", wing + mirror(wing))]


@costume(4104, "back")
def hiking_pack():
    return [("Body", O(R, -36, -84, 72, 56, fill="#3f8a4a", r=10) + O(R, -36, -82, 72, 8, fill="#2f6a3a", r=4, width=1.4) +
             O(R, -50, -86, 100, 14, fill="#e8a03a", r=7) + L("M-40,-79 h80", "#c07a20", 1.6))]


@costume(4107, "back")
def guitar():
    body = (O(P, "M14,-40 C2,-52 10,-66 22,-62 C28,-72 44,-70 44,-56 C56,-50 52,-30 38,-30 C30,-24 18,-28 14,-40 Z",
              fill="#d8892a") + O(C, 30, -48, 5, fill="#5a3018", width=1.2))
    neck = O(P, "M34,-52 L70,-108 L76,-104 L40,-48 Z", fill="#6a4020") + O(R, 66, -118, 12, 10, fill="#3a2418", r=2, width=1.4)
    return [("Body", neck + body)]


@costume(4118, "back")
def round_shield():
    return [("Body", O(C, 26, -70, 34, fill="#c0463a") + P("M26,-104 L26,-36 M-8,-70 L60,-70", "none", stroke="#ffd23f",
                                                         stroke_width=6) + O(C, 26, -70, 8, fill="#c0c0c8", width=1.6) +
             C(26, -70, 34, "none", stroke="#6a4a3a", stroke_width=4))]


# things held in the hands (drawn in front of everything)
def in_right(art):
    return [("right hand", art)]


@costume(4001, "held")
def sceptre():
    return in_right(O(R, -38, -104, 6, 76, fill="#ffc93a", r=3) + O(C, -35, -108, 8, fill="#e8283a") +
                    C(-37.5, -110.5, 2.6, WHITE, opacity=0.8) + O(R, -41, -100, 12, 5, fill="#ffc93a", r=2, width=1.4))


@costume(4088, "held")
def palette_and_brush():
    palette = (O(P, "M20,-58 C30,-70 62,-66 62,-48 C62,-36 50,-30 44,-36 C40,-40 34,-34 30,-36 C18,-40 14,-50 20,-58 Z",
                 fill="#e8c08a") + C(30, -54, 3.4, "#e8403a") + C(40, -59, 3.4, "#3a66d4") + C(51, -56, 3.4, "#ffd23f") +
               C(54, -45, 3.4, "#4cc38a") + C(36, -44, 3, "#fffaf2"))
    brush = O(P, "M-33,-44 L-50,-86 L-46,-88 L-29,-46 Z", fill="#8a5030") + O(P, "M-50,-86 C-54,-92 -50,-98 -47,-98 "
                                                                           "C-44,-96 -44,-92 -46,-88 Z", fill="#e8403a")
    return [("Left hand", palette), ("right hand", brush)]


@costume(4100, "held")
def cane():
    return in_right(L("M-28,-48 C-28,-58 -40,-58 -40,-48 L-40,-2", INK, 7.4) + L("M-28,-48 C-28,-58 -40,-58 -40,-48 L-40,-2",
                                                                                "#2b2630", 4.4) +
                    O(R, -42.5, -6, 5, 5, fill="#ffd23f", width=1.2))


@costume(4101, "held")
def magic_wand():
    return in_right(L("M-34,-46 L-56,-88", INK, 7.2) + L("M-34,-46 L-56,-88", "#2b2630", 4.6) +
                    L("M-52,-80 L-56,-88", WHITE, 4.6) + O(P, star_d(-58, -94, 9, 4), fill="#ffe14a", width=1.4) +
                    P(star_d(-70, -104, 3, 1.2, 4, 0), "#ffe14a") + P(star_d(-48, -108, 2.4, 1, 4, 0), "#ffe14a"))


@costume(4105, "held")
def cocoa_mug():
    return in_right(O(R, -46, -60, 18, 18, fill="#e8403a", r=3) + C(-48, -51, 5, "none", stroke="#e8403a", stroke_width=3) +
                    O(R, -45, -62, 16, 4, fill="#6a3a20", r=2, width=1.2) + E(-38, -58, 2.4, 1.6, WHITE) +
                    L("M-41,-68 q-3,-4 0,-8 M-35,-68 q3,-4 0,-8", "#c8c8d0", 1.8))


@costume(4106, "held")
def balloon():
    # tied to the belt rather than held, so it floats upright whatever the paws do
    return [("inner body", L("M-24,-40 C-40,-60 -34,-100 -50,-124", "#7a7a7a", 1.4) + O(C, -24, -40, 2.2, fill="#ff4f6e", width=1) +
             O(P, "M-50,-124 C-72,-126 -74,-160 -56,-168 C-38,-170 -32,-144 -44,-128 Z", fill="#ff4f6e") +
             O(P, "M-50,-124 l-3,4 h7 Z", fill="#ff4f6e", width=1.2) + E(-58, -154, 4, 6.5, WHITE, opacity=0.55))]


@costume(4108, "held")
def lasso():
    return in_right(E(-44, -58, 14, 10, "none", stroke="#c89a5a", stroke_width=3.4) +
                    E(-44, -58, 10, 7, "none", stroke="#b08040", stroke_width=3) + L("M-34,-50 C-30,-40 -40,-30 -36,-20",
                                                                                     "#c89a5a", 3.4))


@costume(4117, "held")
def wooden_axe():
    return in_right(L("M-34,-30 L-40,-96", INK, 8.4) + L("M-34,-30 L-40,-96", "#b07a40", 5.6) +
                    O(P, "M-40,-98 C-58,-106 -64,-88 -58,-74 C-52,-80 -46,-84 -38,-82 Z", fill="#c8ccd4") +
                    L("M-58,-76 C-62,-86 -58,-100 -48,-102", WHITE, 1.6))


# glasses and goggles on the face
lenses = both_eyes


def on_head(art):
    return [("head", art)]


@costume(5013, "glasses")
def square_glasses():
    return on_head(lenses(lambda x: R(x - 11, EYE_Y - 9, 22, 18, WHITE, 3, fill_opacity=0.25, stroke="#1e1a22",
                                      stroke_width=4.2)) + L("M-10,-120 h20", "#1e1a22", 3.6))


@costume(5016, "glasses")
def round_glasses():
    return on_head(lenses(lambda x: C(x, EYE_Y, 10.5, WHITE, fill_opacity=0.2, stroke="#c8922a", stroke_width=2.2)) +
                   L("M-10,-121 q10,-5 20,0", "#c8922a", 2.2) + L("M-31,-122 l-14,-4 M31,-122 l14,-4", "#c8922a", 2))


@costume(5023, "glasses")
def swim_goggles():
    return on_head(L("M-58,-122 h116", "#3a66d4", 5) + lenses(lambda x: E(x, EYE_Y, 11, 9.5, "#9fe0ff", fill_opacity=0.55,
                                                                         stroke="#2f5fb8", stroke_width=3.4)) +
                   L("M-9,-120 h18", "#2f5fb8", 3))


@costume(5025, "glasses")
def heart_glasses():
    return on_head(lenses(lambda x: P(heart_d(x, EYE_Y, 12), "#ff5f9e", fill_opacity=0.7, stroke="#e0287a",
                                      stroke_width=3)) + L("M-9,-124 h18", "#e0287a", 3))


@costume(5026, "glasses")
def ski_goggles():
    return on_head(L("M-58,-124 h116", "#2b2b3a", 6) +
                   O(R, -40, -134, 80, 26, fill="#ff9f1c", r=12, line="#2b2b3a", width=3.6) +
                   P("M-34,-126 C-24,-132 -10,-132 0,-128 L-4,-122 C-14,-126 -26,-124 -34,-118 Z", WHITE, opacity=0.5))


@costume(5027, "glasses")
def star_glasses():
    return on_head(lenses(lambda x: P(star_d(x, EYE_Y, 15, 7.5), "#ffe14a", fill_opacity=0.85, stroke="#e0a21a",
                                      stroke_width=2.6)) + L("M-8,-120 h16", "#e0a21a", 3))


@costume(5028, "glasses")
def aviators():
    return on_head(lenses(lambda x: P("M%g,-128 h20 C%g,-112 %g,-108 %g,-110 C%g,-108 %g,-114 %g,-128 Z"
                                      % (x - 10, x + 10, x + 6, x, x - 8, x - 10, x - 10), "#2b2b3a",
                                      stroke="#c8922a", stroke_width=2)) + L("M-11,-127 h22", "#c8922a", 2.4) +
                   L("M-26,-124 l6,-2", WHITE, 2, opacity=0.6) + L("M16,-124 l6,-2", WHITE, 2, opacity=0.6))


@costume(5029, "glasses")
def big_round_glasses():
    return on_head(lenses(lambda x: C(x, EYE_Y, 13.5, WHITE, fill_opacity=0.25, stroke="#e8283a", stroke_width=3.6)) +
                   L("M-8,-121 q8,-4 16,0", "#e8283a", 3))


@costume(5072, "glasses")
def half_moon_glasses():
    return on_head(lenses(lambda x: P("M%g,-113 h18 a9,8 0 0 1 -18,0 Z" % (x - 9), WHITE, fill_opacity=0.3,
                                      stroke="#8a8a94", stroke_width=2.2)) + L("M-12,-113 q12,-4 24,0", "#8a8a94", 2))


# hats
@costume(3001, "hat")
def crown():
    d = "M-32,-152 L-36,-186 L-20,-170 L-8,-194 L0,-174 L8,-194 L20,-170 L36,-186 L32,-152 Z"
    return on_head(O(P, d, fill="#ffc93a") + O(R, -33, -160, 66, 10, fill="#f0a820", r=2, width=1.6) +
                   O(C, 0, -155, 4, fill="#e8283a", width=1.2) + O(C, -20, -155, 3, fill="#3ec7e8", width=1.2) +
                   O(C, 20, -155, 3, fill="#4cc38a", width=1.2) +
                   "".join(O(C, x, y, 2.6, fill="#fff3c0", width=1.2) for x, y in ((-36, -186), (-8, -194), (8, -194), (36, -186))))


@costume(3005, "hat")
def baseball_cap():
    return on_head(O(P, "M-42,-150 C-42,-188 42,-188 42,-150 Z", fill="#e8403a") +
                   O(P, "M-46,-152 C-30,-140 30,-140 46,-152 C30,-158 -30,-158 -46,-152 Z", fill="#c82a2a") +
                   L("M0,-186 L0,-152", "#c82a2a", 1.8) + O(C, 0, -186, 3, fill="#c82a2a", width=1.2) +
                   O(P, star_d(0, -166, 7, 3), fill=WHITE, width=1.2))


@costume(3006, "hat")
def witch_hat():
    return on_head(O(P, "M-26,-156 C-16,-180 -4,-210 14,-232 C20,-236 28,-230 34,-226 C22,-224 18,-210 26,-156 Z",
                     fill="#5a2f90") +
                   O(E, 0, -154, 54, 9, fill="#5a2f90") + O(P, "M-25,-164 L25,-164 L26,-156 L-26,-156 Z", fill="#ff9f1c",
                                                             width=1.6) +
                   O(R, -6, -166, 12, 12, fill="#ffe14a", r=2, width=1.4) + R(-2.5, -162.5, 5, 5, "#5a2f90"))


@costume(3085, "hat")
def chef_hat():
    puffs = "".join(O(C, x, y, r, fill=WHITE, line="#b8b8c0") for x, y, r in ((-22, -192, 16), (22, -192, 16), (0, -204, 19)))
    return on_head(puffs + O(R, -30, -186, 60, 34, fill=WHITE, r=4, line="#b8b8c0") +
                   L("M-16,-182 v24 M0,-184 v26 M16,-182 v24", "#e0e0e6", 2))


@costume(3094, "hat")
def beret():
    return on_head(O(P, "M-48,-150 C-60,-172 -20,-186 12,-182 C44,-178 56,-160 44,-150 C20,-156 -20,-158 -48,-150 Z",
                     fill="#d8283a") + L("M4,-183 l2,-8", INK, 4.4) + L("M4,-183 l2,-8", "#d8283a", 2.4) +
                   L("M-40,-156 C-20,-160 20,-160 40,-154", "#a81a2a", 2))


@costume(3113, "hat")
def top_hat():
    return on_head(O(R, -24, -214, 48, 58, fill="#22202c", r=3) + O(R, -24, -172, 48, 9, fill="#d8283a", width=1.6) +
                   O(E, 0, -156, 38, 7, fill="#22202c") + L("M-16,-208 v30", "#3e3c4c", 4))


@costume(3116, "hat")
def gift_giver_hat():
    return on_head(O(P, "M-44,-152 C-40,-196 10,-214 44,-196 C58,-188 66,-168 62,-150 L52,-150 C52,-170 40,-180 "
                        "30,-180 C34,-170 38,-160 40,-152 Z", fill="#d12c36") +
                   O(R, -50, -164, 100, 16, fill=WHITE, r=8, line="#c8c0b8") + O(C, 60, -142, 10, fill=WHITE, line="#c8c0b8"))


@costume(3119, "hat")
def party_hat():
    cone = "M-20,-156 L0,-212 L20,-156 Z"
    bands = "".join(L("M-30,%g L30,%g" % (y, y - 14), "#ffe14a", 5) for y in (-160, -176, -192, -208))
    return on_head(G('<clipPath id="c"><path d="%s"/></clipPath>' % cone + O(P, cone, fill="#3ec7e8") +
                     '<g clip-path="url(#c)">%s</g>' % bands + P(cone, "none", stroke=INK, stroke_width=LW) +
                     O(C, 0, -214, 6, fill="#ff5f9e"), "rotate(12 0 -160)"))


@costume(3122, "hat")
def cowboy_hat():
    return on_head(O(P, "M-26,-156 C-28,-180 -20,-192 -8,-186 C-4,-194 4,-194 8,-186 C20,-192 28,-180 26,-156 Z",
                     fill="#a0663a") +
                   O(P, "M-66,-162 C-60,-150 -40,-146 0,-146 C40,-146 60,-150 66,-162 C56,-156 40,-156 30,-158 "
                        "C10,-162 -10,-162 -30,-158 C-40,-156 -56,-156 -66,-162 Z", fill="#8a5030") +
                   O(R, -26, -166, 52, 7, fill="#5a3018", width=1.4) + O(P, star_d(0, -162.5, 4.4, 2), fill="#ffd23f", width=1))


@costume(3125, "hat")
def beanie():
    ribs = "".join(L("M%g,-160 v10" % x, "#c8283a", 2) for x in range(-40, 44, 8))
    return on_head(O(P, "M-44,-152 C-46,-196 46,-196 44,-152 Z", fill="#e8403a") +
                   O(R, -48, -162, 96, 14, fill="#f06a5a", r=6) + ribs +
                   L("M-30,-176 C-10,-182 10,-182 30,-176", "#ffffff", 3, opacity=0.85) +
                   O(C, 0, -194, 10, fill=WHITE, line="#c8c0b8"))


@costume(3132, "hat")
def viking_helmet():
    horn = O(P, "M-36,-162 C-56,-166 -66,-186 -62,-210 C-54,-194 -42,-186 -30,-180 Z", fill="#f2e6cc", line="#8a7458")
    return on_head(horn + mirror(horn) + O(P, "M-40,-152 C-42,-196 42,-196 40,-152 Z", fill="#b8bcc8") +
                   O(R, -42, -160, 84, 10, fill="#9a7a4a", r=3) + O(R, -4, -192, 8, 42, fill="#9a7a4a", r=2, width=1.4) +
                   "".join(C(x, -155, 1.8, "#f2e6cc") for x in (-32, -20, 20, 32)))


# neckwear (in front of the body, under the head)
def on_neck(art):
    return [("Body", art)]


@costume(3002, "neck")
def ermine_collar():
    spots = "".join(P("M%g,%g l-1.5,4 h3 Z" % (x, y), "#1e1a22") for x, y in ((-26, -78), (-12, -72), (4, -71), (18, -74),
                                                                              (30, -80), (-32, -86), (32, -88)))
    return on_neck(O(P, "M-40,-90 C-30,-98 30,-98 40,-90 C44,-80 36,-66 0,-64 C-36,-66 -44,-80 -40,-90 Z", fill=WHITE,
                     line="#b8b0a8") + spots)


@costume(3007, "neck")
def striped_scarf():
    band = O(R, -28, -82, 56, 12, fill="#9a4fd6", r=6)
    tail = O(R, 6, -74, 11, 30, fill="#9a4fd6", r=3) + L("M8,-62 h7 M8,-52 h7", "#ffe14a", 4) + L("M8,-70 h7", "#ffe14a", 4)
    fringe = L("M7.5,-44 v4 M11.5,-44 v4 M15.5,-44 v4", "#9a4fd6", 1.8)
    return on_neck(band + L("M-20,-76 v0 M-8,-76 v0 M4,-76 v0 M16,-76 v0", "#ffe14a", 6) + tail + fringe)


@costume(3111, "neck")
def bow_tie():
    return on_neck(O(P, "M0,-72 L-14,-80 L-14,-62 Z M0,-72 L14,-80 L14,-62 Z", fill="#d8283a") +
                   O(R, -4, -76, 8, 8, fill="#b01a2a", r=2, width=1.4))


@costume(3115, "neck")
def gold_medal():
    return on_neck(O(P, "M-16,-84 L-4,-56 L4,-56 L16,-84 L8,-84 L0,-64 L-8,-84 Z", fill="#2f5fb8") +
                   O(C, 0, -48, 10, fill="#ffc93a") + O(P, star_d(0, -48, 5.5, 2.5), fill="#fff3a0", width=1.2))


@costume(3117, "neck")
def flower_garland():
    flowers = "".join(P(star_d(x, -74 + abs(x) * 0.18 - (26 - abs(x)) * 0.25, 5.6, 3.2, 5), c, stroke=INK, stroke_width=1.2) +
                      C(x, -74 + abs(x) * 0.18 - (26 - abs(x)) * 0.25, 1.8, "#ffe14a")
                      for x, c in ((-24, "#ff8fb6"), (-12, "#ffffff"), (0, "#ff5f7e"), (12, "#ffffff"), (24, "#ff8fb6")))
    return on_neck(L("M-28,-78 Q0,-66 28,-78", "#4cb84a", 3) + flowers)


@costume(3118, "neck")
def knit_scarf():
    band = O(R, -30, -84, 60, 15, fill="#e8403a", r=7)
    knit = "".join(L("M%g,-80 l3,6 l3,-6" % x, "#c8283a", 1.4) for x in range(-24, 24, 8))
    tail = O(R, -22, -76, 14, 34, fill="#e8403a", r=4) + L("M-20,-62 h10 M-20,-54 h10", WHITE, 3)
    return on_neck(tail + band + knit + L("M-20,-42 v5 M-15,-42 v5 M-10,-42 v5", "#e8403a", 2))


@costume(3120, "neck")
def bell_collar():
    return on_neck(O(R, -24, -80, 48, 8, fill="#ff5f9e", r=4) + O(C, 0, -68, 7, fill="#ffc93a") +
                   L("M-6,-68 h12", "#d09a10", 1.6) + C(0, -64, 1.6, "#5a3a10"))


@costume(3121, "phones")
def headphones():
    cup = O(R, -64, -136, 16, 28, fill="#2b2b3a", r=7) + O(R, -58, -132, 8, 20, fill="#ff5f9e", r=4, width=1.4)
    return on_head(L("M-56,-130 C-56,-186 56,-186 56,-130", INK, 9.4) + L("M-56,-130 C-56,-186 56,-186 56,-130",
                                                                           "#3a3a4c", 6) + cup + mirror(cup))
