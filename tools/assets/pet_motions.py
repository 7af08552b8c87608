"""The pet's 43 movements, in the order the game numbers them, written as key poses.

A pose gives, per bone, offsets from the resting skeleton in design points and degrees: x, y (y up),
r (rotation, clockwise), sx, sy (scale factors). Raising the pet's right arm (on the left of the
picture) is a positive r, raising its left arm a negative one; the same holds for spreading the legs.
The game plays the pet at half speed, so the movements are written at 48 frames per second for a
real 24."""
import math

FPS = 48
BONES = ("Body", "inner body", "head", "right leg", "left leg", "right hand", "Left hand")
NEUTRAL = dict(x=0.0, y=0.0, r=0.0, sx=1.0, sy=1.0, a=255)


EASES = {"linear": lambda t: t, "step": lambda t: 0.0, "sineIn": lambda t: 1 - math.cos(t * math.pi / 2),
         "sineOut": lambda t: math.sin(t * math.pi / 2), "sineInOut": lambda t: 0.5 - 0.5 * math.cos(t * math.pi)}
ATTRS = (("x", "x", 0.0), ("y", "y", 0.0), ("r", "rotation", 0.0), ("sx", "scaleX", 1.0), ("sy", "scaleY", 1.0),
         ("display", "display", 0), ("a", "a", 255))


def full(values):
    v = dict(NEUTRAL, display=0)
    v.update(values)
    return v


class Movement:
    """One movement: per bone a list of keys (frame, offsets, ease). Offsets of bones other than the
    root are multiplied by child_scale in the file (the root's children live in its scaled frame)."""

    def __init__(self, name, duration, tracks, loop=1, blend=6, fps=FPS, root="Body"):
        self.name, self.duration, self.loop, self.blend, self.fps, self.root = name, duration, loop, blend, fps, root
        self.track = {bone: sorted(keys, key=lambda k: k[0]) for bone, keys in tracks.items()}
        self.child_scale = 1.0

    @classmethod
    def from_poses(cls, name, duration, keys, skeleton=BONES, **kw):
        """Every pose is a key of every bone it or another pose moves (absent bones at rest)."""
        keys = sorted(keys, key=lambda k: k[0])
        moved = [b for b in skeleton if any(b in pose for _, pose, _ in keys)] or [skeleton[0]]
        return cls(name, duration, {b: [(f, pose.get(b, {}), e) for f, pose, e in keys] for b in moved}, **kw)

    def tracks(self):
        """(bone, [key attribute lists]) for the armature file."""
        for bone, keys in self.track.items():
            scale = 1.0 if bone == self.root else self.child_scale
            out = []
            for frame, values, ease in keys:
                v = full(values)
                attrs = [("frame", frame)]
                for name, attr, neutral in ATTRS:
                    if abs(v[name] - neutral) > 1e-6:
                        value = v[name] * (scale if name in ("x", "y") else 1)
                        attrs.append((attr, int(value) if name in ("display", "a") else round(value, 3)))
                if ease != "linear":
                    attrs.append(("ease", ease))
                out.append(attrs)
            yield bone, out

    def pose_at(self, frame):
        """Offsets of every moved bone at a frame (design points), as the engine interpolates them."""
        return {bone: self._value(keys, frame) for bone, keys in self.track.items()}

    @staticmethod
    def _value(keys, frame):
        if frame <= keys[0][0]:
            return full(keys[0][1])
        for (f0, v0, ease), (f1, v1, _) in zip(keys, keys[1:]):
            if f0 <= frame < f1:
                t = EASES[ease]((frame - f0) / (f1 - f0))
                a, b = full(v0), full(v1)
                out = {k: a[k] + (b[k] - a[k]) * t for k in a}
                out["display"] = a["display"]
                return out
        return full(keys[-1][1])


S = "sineInOut"


def pose(**bones):
    """pose(body=dict(...), head=..., rleg=..., lleg=..., rhand=..., lhand=..., belly=...)"""
    names = dict(body="Body", belly="inner body", head="head", rleg="right leg", lleg="left leg", rhand="right hand",
                 lhand="Left hand")
    return {names[k]: v for k, v in bones.items()}


def d(**kw):
    return kw


def arms(right, left=None, **kw):
    """Both arms raised by the given angles (positive lifts each arm outwards)."""
    left = right if left is None else left
    return dict(rhand=d(r=right, **kw), lhand=d(r=-left, **kw))


def merge(*poses):
    out = {}
    for p in poses:
        for bone, v in p.items():
            out.setdefault(bone, {}).update(v)
    return out


def P(**kw):
    """A pose from short keys: body/head/... dicts and `arms=(right, left)` / `legs=(right, left)`."""
    parts = []
    if "arms" in kw:
        parts.append(pose(**arms(*kw.pop("arms"))))
    if "legs" in kw:
        r, l = kw.pop("legs")
        parts.append(pose(rleg=d(r=r), lleg=d(r=-l)))
    parts.append(pose(**kw))
    return merge(*parts)


def cycle(name, length, poses, ease=S, **kw):
    """A looping movement through evenly spaced poses, back to the first."""
    n = len(poses)
    keys = [(round(i * length / n), p, ease) for i, p in enumerate(poses)] + [(length, poses[0], ease)]
    return Movement.from_poses(name, length, keys, **kw)


def once(name, timed, **kw):
    """A movement through (frame, pose) keys that plays once."""
    return Movement.from_poses(name, timed[-1][0], [(f, p, S) for f, p in timed], loop=kw.pop("loop", 0), **kw)


# ------------------------------------------------------------------ shared poses
STAND = P()
SIT = P(body=d(y=-15), legs=(78, 78), arms=(14, 14), head=d(y=-1))
SLEEP = merge(SIT, P(body=d(y=-16, sy=0.98), head=d(r=14, y=-4, x=2), arms=(6, 6)))
CROUCH = P(body=d(y=-6, sy=0.9, sx=1.06), arms=(20, 20), legs=(10, 10))
ARMS_UP = P(arms=(160, 160))
BATH = P(body=d(y=-18), legs=(84, 84), arms=(150, 150), head=d(y=-1))
FISH = P(arms=(56, 28), body=d(r=-2), head=d(r=-4))


def breathe(base, name, length=96, depth=0.025, **kw):
    up = merge(base, P(body=d(sy=1 + depth, sx=1 - depth / 3), head=d(y=1.2), arms=(4, 4)))
    up["Body"]["y"] = base.get("Body", {}).get("y", 0)
    return cycle(name, length, [base, up], **kw)


def walk(name, length, stride, bob, swing, lean=0.0, head=None, hunger=False):
    def step(side):
        s = 1 if side else -1
        p = P(body=d(y=bob, r=lean + s * 2.5), legs=(s * stride, -s * stride), arms=(s * swing + 8, -s * swing + 8),
              head=d(r=-s * 3 + (head or 0), y=-2 if hunger else 0))
        p["right leg" if side else "left leg"]["y"] = 3.5
        return p

    def mid():
        return P(body=d(y=0, r=lean), head=d(r=head or 0, y=-2 if hunger else 0), arms=(8, 8))
    poses = [step(True), mid(), step(False), mid()]
    if hunger:
        for p in poses:
            p["right hand"] = d(r=-38)
            p["Left hand"] = d(r=38)
            p["head"]["y"] = -3
    return cycle(name, length, poses)


def movements(density):
    m = [
        breathe(STAND, "idle"),
        walk("Walk", 32, 16, 2.5, 18),
        walk("run", 20, 30, 5, 42, lean=0, head=2),
        walk("hungrywalk", 48, 10, 1.2, 4, head=5, hunger=True),
        breathe(SIT, "Sit"),
        once("Sit to sleep", [(0, SIT), (14, merge(SIT, P(head=d(r=6, y=-2)))), (20, merge(SIT, P(head=d(r=2)))),
                              (36, SLEEP)]),
        cycle("sleep", 120, [SLEEP, merge(SLEEP, P(body=d(y=-16, sy=1.03, sx=0.99), head=d(r=12, y=-3, x=2)))]),
        once("sleep to sit", [(0, SLEEP), (14, merge(SIT, P(arms=(170, 170), body=d(y=-13, sy=1.04), head=d(r=-4)))),
                              (28, merge(SIT, P(arms=(165, 165), body=d(y=-13, sy=1.05)))), (44, SIT)]),
        cycle("jump", 40, [STAND, CROUCH, P(body=d(y=44, sy=1.06, sx=0.96), arms=(150, 150), legs=(-6, -6)),
                           P(body=d(y=30), arms=(110, 110), legs=(8, 8)), CROUCH], ease=S),
        cycle("hug", 64, [P(arms=(-50, -50), head=d(r=-8), body=d(r=-4)), P(arms=(-58, -58), head=d(r=8), body=d(r=4))]),
        cycle("happylaugh", 24, [P(body=d(y=0), head=d(r=-6, y=2), arms=(-30, -30)),
                                 P(body=d(y=5, sy=1.04), head=d(r=6, y=3), arms=(-40, -40))]),
        cycle("sing", 64, [P(head=d(r=-10), body=d(r=-4), arms=(80, 60)), P(head=d(r=0, y=2), arms=(100, 100)),
                           P(head=d(r=10), body=d(r=4), arms=(60, 80)), P(head=d(r=0, y=2), arms=(100, 100))]),
        cycle("greet", 24, [P(arms=(140, 10), head=d(r=6)), P(arms=(100, 10), head=d(r=3))]),
        cycle("fight", 24, [P(body=d(y=2, r=-4), rhand=d(r=-110, sx=1.05), lhand=d(r=40), head=d(r=-3)),
                            P(body=d(y=0), arms=(-40, -40)),
                            P(body=d(y=2, r=4), lhand=d(r=110, sx=1.05), rhand=d(r=-40), head=d(r=3)),
                            P(body=d(y=0), arms=(-40, -40))]),
        cycle("Kiss", 64, [P(rhand=d(r=-100), lhand=d(r=-10), head=d(r=-6)),
                           P(rhand=d(r=-120), head=d(r=-8, y=-1)),
                           P(rhand=d(r=120), lhand=d(r=-40), head=d(r=6), body=d(r=3)),
                           P(rhand=d(r=100), lhand=d(r=-30), head=d(r=4))]),
        cycle("scrub", 24, [P(arms=(-60, -10), belly=d(), body=d(r=-3)), P(arms=(-20, -60), body=d(r=3))]),
        once("pickup", [(0, STAND), (14, P(body=d(y=-10, sy=0.92), head=d(y=-5), arms=(-20, -20), legs=(12, 12))),
                        (24, P(body=d(y=-10, sy=0.92), head=d(y=-5), arms=(-24, -24), legs=(12, 12))),
                        (40, P(arms=(168, 168), body=d(y=2, sy=1.03))), (56, P(arms=(165, 165)))], loop=0),
        cycle("Eat", 32, [P(rhand=d(r=-120), head=d(y=0, sy=1.0)), P(rhand=d(r=-132), head=d(y=-2, sy=0.96, r=-4)),
                          P(rhand=d(r=-120), head=d(y=0, sy=1.02)), P(rhand=d(r=-40), head=d(y=-1, sy=0.97))]),
        once("eat to pickup", [(0, P(rhand=d(r=-120))), (16, P(body=d(y=-8, sy=0.94), arms=(-20, -20), head=d(y=-4))),
                               (32, P(arms=(165, 165)))]),
        once("cast", [(0, FISH), (12, P(arms=(175, 150), body=d(r=-6), head=d(r=-8))),
                      (20, P(arms=(190, 165), body=d(r=-8), head=d(r=-10))), (30, P(arms=(70, 40), body=d(r=4), head=d(r=4))),
                      (48, FISH)]),
        cycle("idlefish", 96, [FISH, merge(FISH, P(arms=(60, 32), body=d(sy=1.02), head=d(r=-2, y=1)))]),
        cycle("strugglefish", 12, [P(arms=(80, 50), body=d(r=-8, y=-2), head=d(r=-10), legs=(18, -4)),
                                   P(arms=(70, 40), body=d(r=-5, y=-1), head=d(r=-6), legs=(14, -2))]),
        once("catchTOvictory", [(0, P(arms=(80, 50), body=d(r=-8))), (14, P(arms=(180, 150), body=d(r=-2, y=6))),
                                (28, P(arms=(160, 160), body=d(y=10, sy=1.04))), (40, P(arms=(150, 150)))]),
        cycle("victory", 36, [P(arms=(150, 150), body=d(y=0), legs=(6, 6)), P(arms=(165, 165), body=d(y=6, sy=1.03)),
                              P(arms=(155, 155), body=d(y=14, sy=1.04), legs=(-4, -4)), P(arms=(165, 165), body=d(y=6))]),
        once("victory to def", [(0, P(arms=(150, 150))), (18, P(arms=(40, 40), body=d(y=-2, sy=0.97))), (30, STAND)]),
        cycle("=_=", 96, [P(body=d(y=-2, sy=0.95), head=d(y=-6, r=6), arms=(-4, -4)),
                          P(body=d(y=-3, sy=0.93, sx=1.02), head=d(y=-7, r=7), arms=(-6, -6))]),
        cycle("???", 64, [P(head=d(r=-14), rhand=d(r=-20), lhand=d(r=150), body=d(r=-2)),
                          P(head=d(r=-10), rhand=d(r=-16), lhand=d(r=140), body=d(r=-2)),
                          P(head=d(r=12), rhand=d(r=-20), lhand=d(r=150), body=d(r=2)),
                          P(head=d(r=8), rhand=d(r=-16), lhand=d(r=140), body=d(r=2))]),
        cycle("dizzy", 64, [P(body=d(r=-8, x=-4), head=d(r=14, x=3), arms=(40, 20)), P(body=d(r=0, x=0, y=-2), head=d(r=0, y=-3)),
                            P(body=d(r=8, x=4), head=d(r=-14, x=-3), arms=(20, 40)), P(body=d(r=0, y=-2), head=d(r=0, y=-3))]),
        cycle("fart", 32, [P(body=d(r=-6, y=2), head=d(r=6), rhand=d(r=-130), legs=(4, -8)),
                           P(body=d(r=6, y=0), head=d(r=-4), rhand=d(r=-130), legs=(-8, 4))]),
        cycle("flower", 80, [P(arms=(-64, -64), head=d(r=-10), body=d(r=-3)), P(arms=(-70, -70), head=d(r=10), body=d(r=3))]),
        cycle("shock", 18, [P(body=d(y=12, sy=1.08, sx=0.95), arms=(150, 150), head=d(y=4), legs=(16, 16)),
                            P(body=d(y=9, sy=1.05, x=-2, r=-2), arms=(138, 144), head=d(y=3, r=3), legs=(14, 14)),
                            P(body=d(y=9, sy=1.05, x=2, r=2), arms=(144, 138), head=d(y=3, r=-3), legs=(14, 14))]),
        cycle("gibberish", 16, [P(head=d(r=-6, y=2), arms=(40, -10)), P(head=d(r=5, y=0), arms=(-10, 50)),
                                P(head=d(r=-3, y=2), arms=(60, 10)), P(head=d(r=6), arms=(0, 30))]),
        cycle("Sparkly", 48, [P(arms=(-36, -36), body=d(y=0), head=d(r=-5, y=1)),
                              P(arms=(-36, -36), body=d(y=3, sy=1.03), head=d(r=5, y=2))]),
        cycle("sweat", 48, [P(head=d(r=-8, x=-2), lhand=d(r=150), rhand=d(r=-6), body=d(x=-1)),
                            P(head=d(r=8, x=2), lhand=d(r=160), rhand=d(r=-6), body=d(x=1))]),
        once("Stand to sit", [(0, STAND), (12, P(body=d(y=-4, sy=0.95), legs=(30, 30), arms=(30, 30))), (28, SIT)]),
        once("sit to stand", [(0, SIT), (14, P(body=d(y=-4, sy=0.95), legs=(30, 30), arms=(30, 30))),
                              (24, P(body=d(y=3, sy=1.03))), (32, STAND)]),
        cycle("HopDance", 32, [P(body=d(y=10, r=-6), rleg=d(y=6, r=20), lleg=d(r=0), arms=(150, 40), head=d(r=-8)),
                               P(body=d(y=0, sy=0.95), arms=(90, 90)),
                               P(body=d(y=10, r=6), lleg=d(y=6, r=-20), rleg=d(r=0), arms=(40, 150), head=d(r=8)),
                               P(body=d(y=0, sy=0.95), arms=(90, 90))]),
        flip("flip360", 360),
        flip("semiflip", 180),
        once("idle to bath", [(0, STAND), (16, P(body=d(y=-10, sy=0.95), legs=(40, 40), arms=(40, 40))), (32, BATH)]),
        cycle("bath", 32, [merge(BATH, P(rhand=d(r=140), lhand=d(r=-165), head=d(r=-5))),
                           merge(BATH, P(rhand=d(r=165), lhand=d(r=-140), head=d(r=5)))]),
        once("bath to idle", [(0, BATH), (12, P(body=d(y=-4), legs=(20, 20))), (18, P(body=d(r=-8), head=d(r=10))),
                              (24, P(body=d(r=8), head=d(r=-10))), (30, P(body=d(r=-5), head=d(r=6))), (40, STAND)]),
        Movement.from_poses("stand", 48, [(0, STAND, "linear"), (48, STAND, "linear")]),
    ]
    for mv in m:
        mv.child_scale = density
    return m


def flip(name, degrees):
    """A jump with a spin about the waist: a full turn, or a half turn held upside down and finished."""
    air = P(body=d(y=58, r=degrees / 2 if degrees == 360 else 180), arms=(160, 160), legs=(-10, -10))
    keys = [(0, STAND, S), (10, CROUCH, S), (18, P(body=d(y=40, r=20), arms=(150, 150)), "linear"),
            (26, air, "linear")]
    if degrees == 360:
        keys += [(34, P(body=d(y=34, r=340), arms=(120, 120)), S)]
    else:
        keys += [(40, merge(air, P(body=d(y=58, r=180), legs=(30, 30))), "linear"),
                 (50, P(body=d(y=34, r=340), arms=(120, 120)), S)]
    end = keys[-1][0]
    keys += [(end + 6, P(body=d(y=0, r=360, sy=0.9, sx=1.06), arms=(20, 20)), S),
             (end + 16, P(body=d(r=360)), "linear")]
    return Movement.from_poses(name, end + 16, keys, loop=1)
