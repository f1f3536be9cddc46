#!/usr/bin/env python3
"""Draws the bonus game's enemies (assets/sprites/enemies.json) and their animation state machines
(assets/animations/Enemy01.json, Enemy01Eyes.json, Enemy02.json, Robo01.json, EnemyHit.json,
RoboHit.json).

The two fliers are drawn in white and light greys with a dark outline: the game tints their
sprites (black, violet, red, blue, magenta), so their colour comes from the scene, not from here.
The imp's eyes are a sprite of their own that the tint does not reach, so a black imp still looks
out of the dark. The robot keeps its own colours. The remains pieces are cut from the same
drawings, and remains_rig() tells the template generator where each piece sits.
Run it after editing, and commit its output.
"""
import math
import random
import sys

from assetlib import generate
from assetlib.animation import controller, frames, state
from assetlib.pixelart import Canvas, layer
from assetlib.spritesheet import BOTTOM, CENTRE, PPU, sheet, sprite

# Translucent puffs of the effects.
SMOKE = {
    "h": "#a9b7c9aa",  # light smoke
    "H": "#6b769477",  # thin dark smoke
    "A": "#a6eef088",  # pale cyan glow
}

def membrane(lay, shoulder, tips, end, colour, pull=0.3):
    """A bat's wing: from the shoulder out to each finger tip in turn, the trailing edge between
    two tips scalloped back towards the shoulder, and home to the body at `end`."""
    pts = [shoulder, tips[0]]
    for a, b in zip(tips, tips[1:]):
        mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        pts += [(mx + (shoulder[0] - mx) * pull, my + (shoulder[1] - my) * pull), b]
    lay.poly(pts + [end], colour)


# ---------------------------------------------------------------------------------------------
# Enemy01: a little horned imp on bat wings. Canvas 22x18, centre pivot; pixel indices, y down.
IW, IH = 22, 18
IMP_EYES = ((8, 8), (13, 8))  # top-left pixel of each 2x2 eye
IMP_SPLIT = 11                # the column where the body breaks in two


def imp_wing(frame, left):
    """One wing, drawn for the right side and mirrored: up, level, down, level."""
    tips = {0: [(19.5, 1.5), (21, 5), (18.5, 7)], 1: [(21, 6), (21.5, 10), (18.5, 11)],
            2: [(20, 14.5), (18, 16), (16.5, 13)], 3: [(21, 7), (21, 11), (18, 11.5)]}[frame]
    lay = layer(IW, IH)
    membrane(lay, (14.5, 7.5), tips, (15, 11), "m", 0.25)
    for tip in tips[:2]:
        lay.line(15, 9, tip[0] - 0.5, tip[1], "l")  # the wing's bones
    return lay.mirrored() if left else lay


def imp_body():
    lay = layer(IW, IH)
    lay.poly([(7, 6.5), (6, 2), (9.5, 5)], "m")   # horns
    lay.poly([(15, 6.5), (16, 2), (12.5, 5)], "m")
    lay.ellipse(11, 9.5, 4.8, 4.4, "W")
    for (x, y) in list(lay.px):                   # shaded lower rim
        if lay.get(x, y) == "W" and (x - 11) * 0.35 + (y - 9.5) > 2.6:
            lay.set(x, y, "m")
    lay.dots([(8, 6), (9, 6)], "w")               # shine on the brow
    for ex, ey in IMP_EYES:
        lay.rect(ex, ey, ex + 1, ey + 1, "k")
    lay.rect(9, 11, 13, 11, "k")                  # a grin with two fangs
    lay.dots([(10, 12), (12, 12)], "W")
    lay.dots([(9, 14), (13, 14)], "l")            # claws
    return lay


def imp(frame):
    pic = Canvas(IW, IH)
    for left in (True, False):
        pic.stamp(imp_wing(frame, left))
    pic.stamp(imp_body())
    return pic


def imp_eyes(frame):
    """The glowing eyes over the sockets; they blink on the last frame."""
    pic = Canvas(IW, IH)
    for ex, ey in IMP_EYES:
        if frame == 1:
            pic.rect(ex, ey + 1, ex + 1, ey + 1, "y")
        else:
            pic.rect(ex, ey, ex + 1, ey + 1, "y")
            pic.set(ex, ey, "W")
    return pic


def imp_halves():
    """The imp broken down the middle along a jagged crack: (left half, right half), uncropped."""
    whole = imp(1)
    crack = {y: IMP_SPLIT + (0 if y % 3 == 0 else (-1 if y % 3 == 1 else 1)) for y in range(IH)}
    left, right = Canvas(IW, IH), Canvas(IW, IH)
    for (x, y), c in whole.px.items():
        (left if x < crack[y] else right).px[(x, y)] = c
    for half, edge in ((left, -1), (right, 0)):
        for y in range(IH):  # the broken edge is dark
            x = crack[y] + edge
            if half.get(x, y) not in (None, "k"):
                half.set(x, y, "l")
    return left, right


# ---------------------------------------------------------------------------------------------
# Enemy02: a big-eared bat. Canvas 32x20, centre pivot.
BW, BH = 32, 20


BAT_SPAN = 0.8  # how far the wings reach out, against the tips as listed


def bat_wing(tips, left, folded=False):
    """A membrane from the shoulder through `tips` (right side, mirrored for the left)."""
    lay = layer(BW, BH)
    shoulder = (19, 7.5)
    tips = [(shoulder[0] + (x - shoulder[0]) * BAT_SPAN, y) for x, y in tips]
    membrane(lay, shoulder, tips, (19, 12), "m", 0.05 if folded else 0.16)
    for tip in tips[:-1]:
        lay.line(shoulder[0], shoulder[1] + 0.5, tip[0], tip[1], "l")
    lay.line(shoulder[0], shoulder[1], tips[0][0], tips[0][1], "W")  # the lit leading edge
    return lay.mirrored() if left else lay


BAT_WINGS = [
    [(25, 0.5), (31, 2), (28, 6), (24, 8)],          # up
    [(26, 4), (31, 8), (28, 11), (23, 11)],          # level
    [(25, 11), (29, 16), (25, 17.5), (21, 13)],      # down
    [(26, 5), (31, 9), (27.5, 12), (23, 11.5)],      # level, coming up
]


def bat_body(dy=0, face="normal", stretch=0):
    lay = layer(BW, BH)
    cx, cy = 15.5, 9.5 + dy
    lay.poly([(12, 6 + dy), (11.5, 1 + dy), (14.5, 5 + dy)], "W")   # ears
    lay.poly([(19, 6 + dy), (19.5, 1 + dy), (16.5, 5 + dy)], "W")
    lay.dots([(12, 3 + dy), (19, 3 + dy)], "m")
    lay.ellipse(cx, cy + stretch / 2, 4.4, 4.6 + stretch / 2, "W")
    for (x, y) in list(lay.px):
        if lay.get(x, y) == "W" and y - cy - stretch / 2 > 2.4:
            lay.set(x, y, "m")  # furry belly
    lay.dots([(14, 13 + dy + stretch), (17, 13 + dy + stretch)], "l")  # feet
    if face == "dead":
        for ex in (13, 18):  # crossed-out eyes
            lay.dots([(ex - 1, 7 + dy), (ex + 1, 7 + dy), (ex, 8 + dy), (ex - 1, 9 + dy), (ex + 1, 9 + dy)], "k")
        lay.rect(14, 11 + dy, 17, 11 + dy, "k")
        lay.set(16, 12 + dy, "l")  # the tongue out
    else:
        for ex in (13, 17):
            lay.rect(ex, 8 + dy, ex + 1, 9 + dy, "k")
            lay.set(ex + (1 if ex > 15 else 0), 8 + dy, "W")
        if face == "attack":
            lay.rect(14, 11 + dy, 17, 12 + dy, "k")  # a wide open mouth
            lay.dots([(14, 11 + dy), (17, 11 + dy)], "W")
            lay.dots([(12, 7 + dy), (19, 7 + dy)], "l")  # frowning brows
        else:
            lay.rect(14, 11 + dy, 17, 11 + dy, "k")
            lay.dots([(14, 12 + dy), (17, 12 + dy)], "W")  # fangs
    return lay


def bat(frame):
    pic = Canvas(BW, BH)
    tips = BAT_WINGS[frame]
    for left in (True, False):
        pic.stamp(bat_wing(tips, left))
    pic.stamp(bat_body(dy=(-1 if frame == 2 else (1 if frame == 0 else 0))))
    return pic


def bat_attack(frame):
    """The dive: wings swept back and up into a V, body stretched, mouth open."""
    pic = Canvas(BW, BH)
    tips = [[(23, 0), (26, 0), (23, 5)], [(24, 0), (27, 1), (23.5, 6)]][frame]
    for left in (True, False):
        pic.stamp(bat_wing(tips, left, folded=True))
    pic.stamp(bat_body(dy=1, face="attack", stretch=1 + frame))
    return pic


def bat_dead(frame):
    """Knocked out: wings crumple, it curls up, and bursts into puffs."""
    pic = Canvas(BW, BH)
    if frame == 0:
        for left in (True, False):
            pic.stamp(bat_wing([(25, 12), (28, 16), (24, 17), (21, 13)], left))
        pic.stamp(bat_body(face="dead"))
    elif frame == 1:
        for left in (True, False):
            pic.stamp(bat_wing([(23, 14), (24, 18), (21, 18), (20, 14)], left, folded=True))
        pic.stamp(bat_body(dy=2, face="dead"))
    else:
        rng = random.Random(20 + frame)
        r = 4 if frame == 2 else 7
        for i in range(7):
            ang = i * 2 * math.pi / 7 + rng.uniform(-0.3, 0.3)
            puff = layer(BW, BH)
            size = (1.8 if frame == 2 else 1.1) * rng.uniform(0.8, 1.2)
            puff.ellipse(15.5 + math.cos(ang) * r * 1.4, 10 + math.sin(ang) * r, size, size, "W" if i % 2 else "m")
            pic.stamp(puff, "l" if frame == 3 else "k")
    return pic


# ---------------------------------------------------------------------------------------------
# Robo01: a rusty walker, one unit tall. Canvas 24x25, feet on the bottom row, facing right.
RW, RH = 24, 25
ROBO_HIP_B, ROBO_HIP_F = (10, 17), (14, 17)
# The walk: knee and foot relative to each hip, far leg and near leg, and the body's bob.
ROBO_WALK = [
    dict(far=[(-1, 3), (-3, 6)], near=[(2, 3), (3, 6)], bob=0),
    dict(far=[(0, 3), (-1, 6)], near=[(1, 3), (1, 6)], bob=1),
    dict(far=[(1, 3), (1, 6)], near=[(1, 2), (0, 5)], bob=0),
    dict(far=[(2, 3), (3, 6)], near=[(-1, 3), (-3, 6)], bob=0),
    dict(far=[(1, 3), (1, 6)], near=[(0, 3), (-1, 6)], bob=1),
    dict(far=[(1, 2), (0, 5)], near=[(1, 3), (1, 6)], bob=0),
]
ROBO_SHADE = {"m": "l", "l": "d", "o": "N", "N": "n", "d": "k"}


def robo_leg(hip, knee, foot, far):
    lay = layer(RW, RH)
    k = (hip[0] + knee[0], hip[1] + knee[1])
    f = (hip[0] + foot[0], min(RH - 2, hip[1] + foot[1]))
    lay.path([hip, k, f], "m", 2)
    lay.rect(k[0], k[1], k[0] + 1, k[1], "o")  # knee joint
    lay.rect(f[0] - 1, RH - 2, f[0] + 2, RH - 1, "d")  # a flat foot on the ground
    lay.rect(f[0], RH - 2, f[0] + 2, RH - 2, "l")
    return lay.swap(ROBO_SHADE) if far else lay


def robo_legs(walk):
    legs = Canvas(RW, RH)
    legs.stamp(robo_leg(ROBO_HIP_B, walk["far"][0], walk["far"][1], True))
    hips = layer(RW, RH)
    hips.rect(9, 16, 15, 17, "d")
    legs.stamp(hips)
    legs.stamp(robo_leg(ROBO_HIP_F, walk["near"][0], walk["near"][1], False))
    return legs


def robo_torso(dy=0, arm=0, hurt=False):
    """The body box with its chest lamp, and the front arm swinging by `arm` pixels."""
    body = Canvas(RW, RH)
    back_arm = layer(RW, RH)
    back_arm.path([(8, 11 + dy), (7 - arm, 14 + dy)], "l", 2)
    back_arm.rect(6 - arm, 15 + dy, 7 - arm, 15 + dy, "d")
    body.stamp(back_arm)
    box = layer(RW, RH)
    box.rect(8, 9 + dy, 16, 16 + dy, "o")
    box.rect(8, 9 + dy, 9, 16 + dy, "N")   # shaded back
    box.rect(8, 16 + dy, 16, 16 + dy, "n")
    box.rect(11, 11 + dy, 15, 14 + dy, "d")  # chest panel
    box.rect(12, 12 + dy, 14, 13 + dy, "r" if hurt else "G")
    box.set(12, 12 + dy, "y" if hurt else "w")
    box.dots([(10, 10 + dy), (16, 10 + dy), (10, 15 + dy), (16, 15 + dy)], "n")  # rivets
    box.dots([(12, 16 + dy), (14, 16 + dy)], "y")  # hazard stripes along the belt
    body.stamp(box)
    front_arm = layer(RW, RH)
    front_arm.path([(15, 11 + dy), (16 + arm, 14 + dy)], "m", 2)
    front_arm.rect(16 + arm, 15 + dy, 18 + arm, 15 + dy, "l")  # a pincer
    front_arm.set(18 + arm, 16 + dy, "l")
    body.stamp(front_arm)
    return body


def robo_head(dy=0, dx=0, eye="on"):
    head = Canvas(RW, RH)
    ant = layer(RW, RH)
    ant.line(11 + dx, 2 + dy, 10 + dx, 0 + dy, "d")
    head.stamp(ant)
    bulb = layer(RW, RH)
    bulb.set(10 + dx, 0 + dy, "G" if eye == "on" else "r")
    head.compose(bulb)
    dome = layer(RW, RH)
    dome.rect(9 + dx, 3 + dy, 16 + dx, 7 + dy, "m")
    dome.rect(10 + dx, 2 + dy, 15 + dx, 2 + dy, "m")
    dome.rect(9 + dx, 3 + dy, 9 + dx, 7 + dy, "l")
    dome.rect(12 + dx, 4 + dy, 17 + dx, 6 + dy, "k")   # the visor
    if eye == "on":
        dome.rect(15 + dx, 5 + dy, 16 + dx, 5 + dy, "r")
        dome.set(16 + dx, 4 + dy, "o")
    elif eye == "x":
        dome.dots([(14 + dx, 4 + dy), (16 + dx, 4 + dy), (15 + dx, 5 + dy), (14 + dx, 6 + dy), (16 + dx, 6 + dy)],
                  "y")
    dome.rect(11 + dx, 8 + dy, 13 + dx, 8 + dy, "d")   # the neck
    head.stamp(dome)
    return head


def robo(walk, hurt=None):
    """One frame: a walk pose, or a hit pose 0..2 (jolt, sparks, slump)."""
    pic = Canvas(RW, RH)
    w = ROBO_WALK[walk]
    dy = w["bob"]
    pic.compose(robo_legs(w))
    if hurt is None:
        arm = (2, 1, 0, -2, -1, 0)[walk]  # the front arm swings against the near leg
        pic.compose(robo_torso(dy, arm))
        pic.compose(robo_head(dy, 0, "on"))
        return pic
    jolt = [(-1, -1), (1, 0), (0, 2)][hurt]
    pic.compose(robo_torso(dy + max(0, jolt[1]), -2 if hurt == 0 else 0, hurt=True))
    pic.compose(robo_head(dy + jolt[1], jolt[0], "x" if hurt else "off"))
    if hurt == 0:  # a flash: the whole robot lights up
        pic = pic.swap({"o": "y", "N": "o", "n": "N", "m": "w", "l": "m", "d": "l"})
    sparks = [[(20, 3, "W"), (21, 2, "C"), (19, 1, "C")],
              [(5, 6, "C"), (4, 5, "W"), (19, 9, "y"), (20, 10, "W"), (8, 1, "C")],
              [(13, 0, "h"), (14, 0, "h"), (12, 1, "H"), (15, 1, "h"), (18, 12, "y")]][hurt]
    for x, y, c in sparks:
        pic.set(x, y, c)
    return pic


def robo_parts():
    """The standing robot cut into head, body (with the arms) and legs, uncropped."""
    stand = ROBO_WALK[2]
    return {"head": robo_head(0, 0, "x"), "body": robo_torso(0, 0, hurt=True), "legs": robo_legs(stand)}


# ---------------------------------------------------------------------------------------------
# Effects (centre pivot, untinted).
def enemy_hit(frame):
    """A punchy white pop with a ring of shards and smoke: the fliers' kill."""
    size = 25
    c = size // 2
    pic = Canvas(size, size)
    rng = random.Random(7)
    shards = [(i * math.pi / 4 + rng.uniform(-0.25, 0.25), rng.uniform(0.85, 1.15)) for i in range(8)]
    if frame == 0:
        pop = layer(size, size)
        pop.ellipse(c, c, 4.5, 4.5, "W")
        pop.ellipse(c, c, 2.5, 2.5, "y")
        pic.stamp(pop)
    elif frame == 1:
        ring = layer(size, size)
        ring.ellipse(c, c, 7, 7, "W")
        ring.ellipse(c, c, 4.5, 4.5, None)
        pic.stamp(ring)
        for ang, k in shards:
            shard = layer(size, size)
            shard.line(c + math.cos(ang) * 5, c + math.sin(ang) * 5, c + math.cos(ang) * 9 * k,
                       c + math.sin(ang) * 9 * k, "y")
            pic.stamp(shard)
    elif frame == 2:
        for i, (ang, k) in enumerate(shards):
            bit = layer(size, size)
            x, y = round(c + math.cos(ang) * 10 * k), round(c + math.sin(ang) * 10 * k)
            bit.rect(x, y, x + (i % 2), y, "W" if i % 2 else "y")
            pic.stamp(bit)
        for ang in (0.6, 2.2, 3.9, 5.3):
            pic.ellipse(c + math.cos(ang) * 4.5, c + math.sin(ang) * 4.5, 1.9, 1.9, "h")
    else:
        for ang in (0.6, 2.2, 3.9, 5.3):  # the smoke drifts up and thins
            pic.ellipse(c + math.cos(ang) * 6, c + math.sin(ang) * 6 - 2, 1.4, 1.4, "H")
        for ang, k in shards[::2]:
            pic.set(c + math.cos(ang) * 11 * k, c + math.sin(ang) * 11 * k + 1, "m")
    return pic


def robo_hit(frame):
    """An electric burst: a white flash, zig-zag bolts that lash out, then loose crackles."""
    size = 27
    c = size // 2
    pic = Canvas(size, size)
    rng = random.Random(31)
    angles = [i * math.pi / 3 + rng.uniform(-0.25, 0.25) for i in range(6)]
    reach = [6, 12, 13, 13][frame]
    bolts = layer(size, size)
    for ang in angles:
        pts = [(c, c)]
        for j in range(1, 5):
            r = j * reach / 4
            wob = 1.5 if j % 2 else -1.5
            pts.append((c + math.cos(ang) * r - math.sin(ang) * wob, c + math.sin(ang) * r + math.cos(ang) * wob))
        if frame == 2:
            pts = pts[2:]  # the bolts tear away from the middle
        if frame < 3:
            bolts.path(pts, "C")
        else:
            end = pts[-1]
            bolts.dots([end, (end[0] + 1, end[1])], "A")
    if frame < 3:
        pic.compose(bolts.outlined("t"))
    pic.compose(bolts)
    if frame == 0:
        core = layer(size, size)
        core.ellipse(c, c, 3.2, 3.2, "W")
        pic.compose(core.outlined("C"))
        pic.compose(core)
    elif frame == 1:
        for ang in angles:
            pic.line(c, c, c + math.cos(ang) * 4, c + math.sin(ang) * 4, "W")
    for _ in range(3 + 2 * frame):
        x, y = c + rng.uniform(-reach, reach), c + rng.uniform(-reach, reach)
        pic.set(x, y, "W" if frame < 3 else "C")
    return pic


# ---------------------------------------------------------------------------------------------
def to_world(px, py, w, h, pivot):
    """A pixel-edge point of a w x h picture to world units from the picture's pivot (y up)."""
    return ((px - w * pivot[0]) / PPU, (h * (1 - pivot[1]) - py) / PPU)


def piece_info(pic, w, h, pivot):
    """Where a piece cut from a picture sits: the centre and size of its cropped picture, in world
    units from the whole picture's pivot, and the size of its fill (without the outline)."""
    xs = [p[0] for p in pic.px]
    ys = [p[1] for p in pic.px]
    x0, x1, y0, y1 = min(xs), max(xs) + 1, min(ys), max(ys) + 1
    cx, cy = to_world((x0 + x1) / 2, (y0 + y1) / 2, w, h, pivot)
    return {"centre": (round(cx, 4), round(cy, 4)),
            "size": (round((x1 - x0 - 2) / PPU, 4), round((y1 - y0 - 2) / PPU, 4))}


def remains_rig():
    """Remains piece -> sprite name, centre and fill size in world units, from the enemy's origin."""
    rig = {}
    for name, half in zip(("breakL", "breakR"), imp_halves()):
        rig[name] = dict(piece_info(half, IW, IH, CENTRE), sprite="enemy01_" + name)
    for name, part in robo_parts().items():
        rig["robo_" + name] = dict(piece_info(part, RW, RH, BOTTOM), sprite="robo01_part_" + name)
    return rig


def enemy_sheet():
    sprites = {}
    for i in range(4):
        sprites["enemy01_fly_%d" % i] = sprite(imp(i), CENTRE)
    for i in range(2):
        sprites["enemy01_eyes_%d" % i] = sprite(imp_eyes(i), CENTRE)
    for name, half in zip(("breakL", "breakR"), imp_halves()):
        sprites["enemy01_" + name] = sprite(half.cropped(), CENTRE)
    for i in range(4):
        sprites["enemy02_fly_%d" % i] = sprite(bat(i), CENTRE)
    for i in range(2):
        sprites["enemy02_attack_%d" % i] = sprite(bat_attack(i), CENTRE)
    for i in range(4):
        sprites["enemy02_dead_%d" % i] = sprite(bat_dead(i), CENTRE)
    for i in range(len(ROBO_WALK)):
        sprites["robo01_walk_%d" % i] = sprite(robo(i), BOTTOM)
    for i in range(3):
        sprites["robo01_hit_%d" % i] = sprite(robo(2, hurt=i), BOTTOM)
    for name, part in robo_parts().items():
        sprites["robo01_part_" + name] = sprite(part.cropped(), CENTRE)
    for i in range(4):
        sprites["enemy_hit_%d" % i] = sprite(enemy_hit(i), CENTRE)
    for i in range(4):
        sprites["robo_hit_%d" % i] = sprite(robo_hit(i), CENTRE)
    return sprites


# ---------------------------------------------------------------------------------------------
def flag(name):
    return {"name": name, "type": "bool", "default": False}


def cond(parameter, equals):
    return {"parameter": parameter, "equals": equals}


def one_shot(frm, to, *conditions):
    """Leaves a one-shot state at the end of its clip, once the conditions hold."""
    t = {"from": frm, "to": to, "hasExitTime": True, "exitTime": 1}
    if conditions:
        t["conditions"] = list(conditions)
    return t


ENEMY02_FPS = 14  # the four dead frames within the bat's last 0.3 s

ANIMATIONS = {
    "Enemy01": controller([state("Fly", frames("enemy01_fly", 4), 12)], "Fly"),
    "Enemy01Eyes": controller([state("Look", ["enemy01_eyes_0"] * 7 + ["enemy01_eyes_1"], 6)], "Look"),
    # The diver's "Attack" is set for a dive and cleared for the climb; "Dead" is set once and the
    # bat is gone 0.3 s later, so its clip plays once and holds its last puff.
    "Enemy02": controller(
        [state("Fly", frames("enemy02_fly", 4), 10),
         state("Attack", frames("enemy02_attack", 2), 8),
         state("Dead", frames("enemy02_dead", 4), ENEMY02_FPS, False)],
        "Fly", [flag("Attack"), flag("Dead")],
        [{"from": "Any", "to": "Dead", "conditions": [cond("Dead", True)]},
         {"from": "Fly", "to": "Attack", "conditions": [cond("Attack", True)]},
         {"from": "Attack", "to": "Fly", "conditions": [cond("Attack", False)]}]),
    # "Hit" stays set for the half second the robot has left: the hit clip holds its slump.
    "Robo01": controller(
        [state("Walk", frames("robo01_walk", len(ROBO_WALK)), 9),
         state("Hit", frames("robo01_hit", 3), 8, False)],
        "Walk", [flag("Hit")],
        [{"from": "Any", "to": "Hit", "conditions": [cond("Hit", True)]},
         one_shot("Hit", "Walk", cond("Hit", False))]),
    "EnemyHit": controller([state("Pop", frames("enemy_hit", 4), 10, False)], "Pop"),
    "RoboHit": controller([state("Zap", frames("robo_hit", 4), 12, False)], "Zap"),
}


def assets():
    """Every file this generator makes: {path under assets/: data}."""
    files = {"sprites/enemies.json": sheet("sprites/enemies.json", enemy_sheet(), SMOKE)}
    files.update({"animations/%s.json" % name: data for name, data in ANIMATIONS.items()})
    return files


if __name__ == "__main__":
    generate.run(sys.modules[__name__])
