#!/usr/bin/env python3
"""Draws the bonus game's pixel art (assets/sprites/bonus.json) and its animation state machines
(assets/animations/HarvokBonus.json, WakeUpPop.json, BloodSplash.json, BlobDrop.json, BlobBurst.json).

Harvok is the arcade round's classic player, a little worse for drink: the same head, hat and
shirt on longer legs, so that his ragdoll's pieces read at phone size. The pieces and the frames
come from the same part drawings, and ragdoll_rig() tells the scene generator where each piece
sits and where it is pinned. Run it after editing, and commit its output.
"""
import math
import random
import sys

from assetlib import generate
from assetlib.animation import controller, frames, state
from assetlib.pixelart import BAYER, Canvas, dither, glyph_layer, layer
from assetlib.spritesheet import BOTTOM, CENTRE, PPU, sheet, sprite
from make_arcade_sprites import SHADE, ClassicLook, Pose

# The lamp's warm light on the pavement's mid grey-blue: the rim of the pool and its middle.
LIT = {"L": "#8c8aa0", "M": "#b3aaa8"}
# Soft glows drawn over the world (never in the opaque background).
GLOW = {
    "A": "#a6eef088",  # pale cyan glow
    "a": "#5fb3f040",  # faint sky-blue haze
    "Y": "#f7d77488",  # gold glow
    "j": "#f7d77440",  # faint gold haze
}

# ---------------------------------------------------------------------------------------------
# Harvok's rig: the arcade player's upper body (28 px wide canvas) on legs twice as long. Pixel
# indices, y down; feet on the bottom row, facing right.
HW, HH = 28, 33
NECK = (14, 13)
SHOULDER_B, SHOULDER_F = (11, 14), (16, 14)
HIP_B, HIP_F = (12, 20), (15, 20)
ARM_SEG = 4      # shoulder to elbow, elbow to hand
LEG_SEG = 5      # hip to knee, knee to ankle
# Straight limbs hanging down: the standing pose the ragdoll is built in.
STRAIGHT = {"arm": [(0, ARM_SEG), (0, 2 * ARM_SEG)], "leg": [(0, LEG_SEG), (0, 2 * LEG_SEG)]}


class DrunkLook(ClassicLook):
    """The classic Harvok with a red nose and heavy eyelids."""

    def head(self, x, y, pose):
        parts = super().head(x, y, pose)
        face = parts[0]
        face.set(18 + x, 9 + y, "r")  # the nose
        face.set(17 + x, 9 + y, "o")
        if pose.face == "normal":
            face.set(15 + x, 7 + y, "S")  # lids half down
            face.set(16 + x, 8 + y, "k")
        elif pose.face == "gulp":
            face.dots([(15 + x, 8 + y), (16 + x, 8 + y)], "k")  # eyes shut in bliss
            face.set(15 + x, 7 + y, "s")
        return parts


LOOK = DrunkLook()


def offset(p, d):
    return (p[0] + d[0], p[1] + d[1])


def arm_layer(shoulder, elbow, hand, far):
    return LOOK.arm([shoulder, elbow, hand], far, None)


def leg_layer(hip, knee, ankle, far):
    """Jeans from the hip to the ankle (3 px wide) and a brown shoe pointing forward."""
    lay = layer(HW, HH)
    lay.path([hip, knee, ankle], "b", 3)
    lay.rect(ankle[0] - 1, ankle[1] + 1, ankle[0] + 2, ankle[1] + 2, "n")
    lay.set(ankle[0] + 2, ankle[1] + 1, "N")
    lay.set(knee[0] + 1, knee[1], "c")  # worn knee
    return lay.swap(SHADE) if far else lay


def bottle_layer(base, angle, w=HW, h=HH):
    """A green beer bottle from its base along `angle` (degrees, 0 = up, clockwise)."""
    lay = layer(w, h)
    ux, uy = math.sin(math.radians(angle)), -math.cos(math.radians(angle))
    at = lambda t: (base[0] + ux * t, base[1] + uy * t)
    a, b = at(0), at(3.2)
    lay.line(a[0], a[1], b[0], b[1], "g", 2)
    c, d = at(4.2), at(5.6)
    lay.line(c[0], c[1], d[0], d[1], "g")
    m = at(1.6)
    lay.set(m[0], m[1], "y")  # the label
    e = at(6.6)
    lay.set(e[0], e[1], "N")  # the cork
    return lay


class HPose:
    """One frame of Harvok: body offset, head offset, face, elbows and hands relative to the
    shoulders, knees and ankles relative to the hips, and an optional bottle (hand-relative)."""

    def __init__(self, body=(0, 0), head=(0, 0), face="normal", arm_b=None, arm_f=None, leg_b=None, leg_f=None,
                 bottle=None, hat=(0, 0)):
        self.body, self.head, self.face, self.hat = body, head, face, hat
        self.arm_b = arm_b or [(-1, 4), (-1, 8)]
        self.arm_f = arm_f or [(1, 4), (1, 8)]
        self.leg_b = leg_b or [(0, 5), (0, 10)]
        self.leg_f = leg_f or [(0, 5), (0, 10)]
        self.bottle = bottle  # (dx, dy from the front hand, angle)


def draw_harvok(pose):
    pic = Canvas(HW, HH)
    sb, sf = offset(SHOULDER_B, pose.body), offset(SHOULDER_F, pose.body)
    hb, hf = offset(HIP_B, pose.body), offset(HIP_F, pose.body)
    pic.stamp(arm_layer(sb, offset(sb, pose.arm_b[0]), offset(sb, pose.arm_b[1]), True))
    pic.stamp(leg_layer(hb, offset(hb, pose.leg_b[0]), offset(hb, pose.leg_b[1]), True))
    pic.stamp(leg_layer(hf, offset(hf, pose.leg_f[0]), offset(hf, pose.leg_f[1]), False))
    pic.stamp(grow(LOOK.torso(pose.body)))
    hx, hy = pose.body[0] + pose.head[0], pose.body[1] + pose.head[1]
    for part in LOOK.head(hx, hy, Pose(face=pose.face, hat=pose.hat)):
        pic.stamp(grow(part))
    hand = offset(sf, pose.arm_f[1])
    if pose.bottle:
        dx, dy, angle = pose.bottle
        pic.stamp(bottle_layer((hand[0] + dx, hand[1] + dy), angle))
    pic.stamp(arm_layer(sf, offset(sf, pose.arm_f[0]), hand, False))
    return pic


def grow(lay):
    """A part drawn on the arcade's 28x27 canvas, moved onto Harvok's taller one."""
    out = layer(HW, HH)
    out.compose(lay)
    return out


def harvok_frames():
    """The bonus game's Harvok: standing, a staggering walk, drinking standing and walking."""
    held = (0, -1, 20)          # bottle in the hand at his side, tipped forward
    frames = {
        "stand_0": HPose(arm_f=[(1, 4), (2, 8)]),
        "stand_1": HPose(body=(1, 0), head=(1, 0), arm_b=[(-1, 4), (-2, 8)], arm_f=[(1, 4), (1, 8)],
                         leg_b=[(1, 5), (1, 10)], leg_f=[(-1, 5), (0, 10)]),
        "stand_2": HPose(body=(0, 1), head=(-1, 1), arm_b=[(-1, 4), (-1, 7)], arm_f=[(1, 4), (2, 7)],
                         leg_b=[(0, 4), (0, 9)], leg_f=[(0, 4), (0, 9)]),
    }
    # The walk: contact, down, passing, up, on both feet, with the head lolling a pixel behind.
    walk = [
        dict(body=(0, 0), head=(0, 0), arm_b=[(1, 4), (3, 7)], arm_f=[(-1, 4), (-3, 7)],
             leg_b=[(-2, 5), (-3, 10)], leg_f=[(2, 5), (4, 10)]),
        dict(body=(0, 1), head=(-1, 1), arm_b=[(0, 4), (1, 8)], arm_f=[(0, 4), (-1, 8)],
             leg_b=[(-1, 4), (-1, 9)], leg_f=[(2, 4), (1, 9)]),
        dict(body=(1, 0), head=(0, 0), arm_b=[(0, 4), (0, 8)], arm_f=[(0, 4), (0, 8)],
             leg_b=[(0, 5), (0, 10)], leg_f=[(-1, 3), (1, 7)]),
        dict(body=(1, -1), head=(1, -1), arm_b=[(-1, 4), (-3, 7)], arm_f=[(1, 4), (3, 7)],
             leg_b=[(0, 5), (0, 10)], leg_f=[(1, 4), (3, 8)]),
        dict(body=(0, 0), head=(1, 0), arm_b=[(-1, 4), (-3, 7)], arm_f=[(1, 4), (3, 7)],
             leg_b=[(2, 5), (4, 10)], leg_f=[(-2, 5), (-3, 10)]),
        dict(body=(0, 1), head=(0, 1), arm_b=[(0, 4), (-1, 8)], arm_f=[(0, 4), (1, 8)],
             leg_b=[(1, 3), (2, 7)], leg_f=[(-1, 4), (-1, 9)]),
    ]
    for i, w in enumerate(walk):
        frames["walk_%d" % i] = HPose(**w)
    # Drinking on the spot: lift, bottle at the mouth, head back for the gulp.
    frames["drink_0"] = HPose(arm_f=[(3, 2), (4, -1)], bottle=(1, -1, 25))
    frames["drink_1"] = HPose(head=(-1, 0), face="gulp", arm_f=[(3, 0), (5, -5)], bottle=(1, -2, 225))
    frames["drink_2"] = HPose(body=(-1, 0), head=(-2, 0), face="gulp", arm_f=[(3, -1), (5, -6)],
                              bottle=(1, -3, 212))
    # Walking with the bottle: a step, a step, a swig.
    swig = [
        dict(walk[0], arm_f=[(1, 4), (2, 8)], bottle=held),
        dict(walk[1], arm_f=[(1, 4), (2, 7)], bottle=held),
        dict(walk[2], arm_f=[(3, 2), (4, -1)], bottle=(1, -1, 25)),
        dict(walk[3], head=(0, -1), face="gulp", arm_f=[(3, 0), (5, -5)], bottle=(1, -2, 225)),
        dict(walk[4], arm_f=[(3, 2), (4, -1)], bottle=(1, -1, 25)),
        dict(walk[5], arm_f=[(1, 4), (2, 8)], bottle=held),
    ]
    for i, w in enumerate(swig):
        frames["drinkwalk_%d" % i] = HPose(**w)
    return frames


# ---------------------------------------------------------------------------------------------
# The ragdoll: each piece drawn in place on the standing figure, then cropped. ragdoll_rig()
# gives the scene generator every piece's centre, size and pin in world units from his feet.
def straight_parts():
    """name -> (layer drawn in place, sorting order, parent piece, joint pixel)."""
    sb, sf, hb, hf = SHOULDER_B, SHOULDER_F, HIP_B, HIP_F
    elbow = lambda s: offset(s, STRAIGHT["arm"][0])
    hand = lambda s: offset(s, STRAIGHT["arm"][1])
    knee = lambda h: offset(h, STRAIGHT["leg"][0])
    ankle = lambda h: offset(h, STRAIGHT["leg"][1])
    mid = lambda p: (p[0] + 0.5, p[1])  # the middle of a two-pixel arm

    def upper_arm(s, far):
        lay = layer(HW, HH)
        lay.line(s[0], s[1], elbow(s)[0], elbow(s)[1], "r", 2)
        return lay.swap(SHADE) if far else lay

    def lower_arm(s, far):
        lay = layer(HW, HH)
        h = hand(s)
        lay.line(elbow(s)[0], elbow(s)[1] + 1, h[0], h[1], "s", 2)
        lay.rect(h[0] - 1, h[1] - 1, h[0] + 1, h[1] + 1, "s")
        lay.set(h[0] - 1, h[1] + 1, "S")
        lay.set(h[0] + 1, h[1] + 1, "S")
        return lay.swap(SHADE) if far else lay

    def upper_leg(h, far):
        lay = layer(HW, HH)
        lay.line(h[0], h[1] + 1, knee(h)[0], knee(h)[1], "b", 3)
        return lay.swap(SHADE) if far else lay

    def lower_leg(h, far):
        lay = layer(HW, HH)
        a = ankle(h)
        lay.line(knee(h)[0], knee(h)[1] + 1, a[0], a[1], "b", 3)
        lay.rect(a[0] - 1, a[1] + 1, a[0] + 2, a[1] + 2, "n")
        lay.set(a[0] + 2, a[1] + 1, "N")
        return lay.swap(SHADE) if far else lay

    def hips():
        lay = layer(HW, HH)
        lay.rect(11, 20, 16, 21, "b")
        lay.rect(11, 20, 11, 21, "d")
        return lay

    head = grow(LOOK.head(0, 0, Pose(hat=None))[0])
    hat = grow(ClassicLook.hat(0, 0))
    torso = grow(LOOK.torso((0, 0)))
    bottle = bottle_layer((sf[0] + 2, hand(sf)[1] + 1), 0)
    return {
        "hips": (hips(), 5, None, None),
        "torso": (torso, 6, "hips", (NECK[0], 19.5)),
        "head": (head, 8, "torso", NECK),
        "hat": (hat, 9, "head", (14, 6)),
        "arm_upper_b": (upper_arm(sb, True), 3, "torso", mid(sb)),
        "arm_lower_b": (lower_arm(sb, True), 3, "arm_upper_b", mid(elbow(sb))),
        "leg_upper_b": (upper_leg(hb, True), 4, "hips", (hb[0], hb[1] + 0.5)),
        "leg_lower_b": (lower_leg(hb, True), 4, "leg_upper_b", knee(hb)),
        "leg_upper": (upper_leg(hf, False), 5, "hips", (hf[0], hf[1] + 0.5)),
        "leg_lower": (lower_leg(hf, False), 5, "leg_upper", knee(hf)),
        "bottle": (bottle, 10, None, None),
        "arm_upper": (upper_arm(sf, False), 11, "torso", mid(sf)),
        "arm_lower": (lower_arm(sf, False), 11, "arm_upper", mid(elbow(sf))),
    }


def to_world(px, py):
    """A pixel-edge point of Harvok's canvas to world units from his feet (y up)."""
    return ((px - HW / 2) / PPU, (HH - py) / PPU)


def ragdoll_rig():
    """Piece name -> sprite, centre and size (world units), sorting order, parent piece and pin."""
    rig = {}
    for name, (lay, order, parent, joint) in straight_parts().items():
        pic = lay.outlined()
        xs = [p[0] for p in pic.px]
        ys = [p[1] for p in pic.px]
        x0, x1, y0, y1 = min(xs), max(xs) + 1, min(ys), max(ys) + 1
        rig[name] = {
            "sprite": "rag_harvok_" + name,
            "centre": to_world((x0 + x1) / 2, (y0 + y1) / 2),
            "size": ((x1 - x0 - 2) / PPU, (y1 - y0 - 2) / PPU),  # the fill, without the outline
            "order": order,
            "parent": parent,
            "joint": to_world(joint[0] + 0.5, joint[1] + 0.5) if joint else None,
        }
    return rig


def ragdoll_sprites():
    return {"rag_harvok_" + name: sprite(lay.outlined().cropped(), CENTRE)
            for name, (lay, _, _, _) in straight_parts().items()}


# ---------------------------------------------------------------------------------------------
# The bonus background: a bar street at night, opaque, 212x120 (8.8 x 5 units, wider and taller
# than the view so that a shaken camera shows no edge). The top edge of row 88 is the ground line
# y = 0 (the pivot sits there); the bar's door is at x = 2.1, Harvok's drinking spot.
BW, BH = 212, 120
GROUND = 88
BG_PIVOT = (0.5, round((BH - GROUND) / BH, 6))


def wx(world_x):
    """World x to a background column."""
    return int(round(BW / 2 + world_x * PPU))


def sign_text(pic, text, x, y, colour, halo):
    """Neon letters with a one-pixel halo of a darker glow colour."""
    lit = Canvas(pic.w, pic.h)
    for letter in glyph_layer(pic.w, pic.h, text, x, y, 1, 1, colour)[0]:
        lit.compose(letter)
    pic.compose(lit.outlined(halo))
    pic.compose(lit)


def brick_wall(pic, x0, y0, x1, y1, brick, mortar, rng, stain=None):
    pic.rect(x0, y0, x1, y1, brick)
    for y in range(y0, y1 + 1):
        if (y - y0) % 3 == 2:
            pic.rect(x0, y, x1, y, mortar)
        else:
            shift = 0 if ((y - y0) // 3) % 2 == 0 else 3
            for x in range(x0 + shift, x1 + 1, 6):
                pic.set(x, y, mortar)
    if stain:
        for _ in range((x1 - x0) * (y1 - y0) // 40):
            pic.set(rng.randint(x0, x1), rng.randint(y0, y1), stain)


def window(pic, x0, y0, w, h, lit, rng):
    pic.rect(x0 - 1, y0 - 1, x0 + w, y0 + h, "k")
    pic.rect(x0, y0, x0 + w - 1, y0 + h - 1, "y" if lit else "P")
    if lit:
        pic.rect(x0, y0 + h - 2, x0 + w - 1, y0 + h - 1, "o")  # warm light at the sill
        if rng.random() < 0.6:  # someone at the window
            cx = x0 + rng.randint(2, max(2, w - 3))
            pic.ellipse(cx, y0 + h - 4, 1.5, 1.5, "n")
            pic.rect(cx - 2, y0 + h - 2, cx + 2, y0 + h - 1, "n")
    pic.rect(x0 + w // 2, y0, x0 + w // 2, y0 + h - 1, "k")  # the frame's cross
    pic.rect(x0, y0 + h // 2, x0 + w - 1, y0 + h // 2, "k")


def sky(pic, rng):
    dither(pic, 0, 24, "k", "P", x1=BW - 1)
    dither(pic, 25, 60, "P", "p", x1=BW - 1)
    pic.rect(0, 61, BW - 1, GROUND, "p")
    for _ in range(60):
        x, y = rng.randint(0, BW - 1), rng.randint(0, 44)
        pic.set(x, y, "w" if rng.random() < 0.4 else ("C" if rng.random() < 0.5 else "m"))
    for x, y in ((30, 6), (120, 11), (184, 4)):
        pic.dots([(x, y), (x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)], "w")
    # a crescent moon
    pic.ellipse(70, 16, 8, 8, "w")
    pic.ellipse(70, 16, 8, 8, "m", only=lambda x, y: (x - 67) ** 2 + (y - 13) ** 2 > 40)
    pic.ellipse(75, 13, 7, 7, "k", only=lambda x, y: y < 25 and (x - 75) ** 2 + (y - 13) ** 2 <= 49
                and pic.get(x, y) in ("w", "m"))
    for x, y in ((66, 19), (68, 14)):
        pic.set(x, y, "l")


def skyline(pic, rng):
    """Far blocks of flats, a few windows still lit."""
    x = -3
    while x < BW:
        w = rng.randint(12, 24)
        top = rng.randint(26, 48)
        pic.rect(x, top, x + w - 1, GROUND, "d")
        pic.rect(x, top, x, GROUND, "P")
        if rng.random() < 0.4:
            pic.rect(x + 3, top - 5, x + 3, top - 1, "d")  # aerial
            pic.set(x + 3, top - 6, "r")
        for wy in range(top + 3, GROUND - 8, 4):
            for wxx in range(x + 2, x + w - 2, 3):
                if rng.random() < 0.22:
                    pic.rect(wxx, wy, wxx + 1, wy + 1, "y" if rng.random() < 0.7 else "C")
        x += w + rng.randint(1, 4)


def alley_building(pic, rng):
    """The block on the left: brick, a fire escape, a lit window and a lamp at the alley mouth."""
    brick_wall(pic, 0, 30, 88, GROUND - 1, "p", "P", rng, "v")
    pic.rect(0, 28, 88, 29, "k")  # the roof's edge
    pic.rect(0, 30, 88, 30, "d")
    window(pic, 8, 40, 12, 10, True, rng)
    window(pic, 34, 40, 12, 10, False, rng)
    window(pic, 60, 40, 12, 10, True, rng)
    # fire escape: a landing with railings and a ladder
    pic.rect(28, 54, 54, 54, "k")
    for fx in range(28, 55, 3):
        pic.rect(fx, 51, fx, 53, "k")
    pic.rect(28, 51, 54, 51, "k")
    for ly in range(55, 70, 2):
        pic.rect(50, ly, 53, ly, "k")
    pic.rect(50, 55, 50, 70, "k")
    pic.rect(53, 55, 53, 70, "k")
    window(pic, 8, 62, 12, 10, False, rng)
    # a back door with a crate and bins beside it
    pic.rect(12, 72, 24, GROUND - 1, "k")
    pic.rect(13, 73, 23, GROUND - 1, "n")
    pic.rect(14, 74, 22, 79, "N")
    pic.set(21, 81, "y")
    bins(pic, 30, GROUND - 1)
    crate(pic, 64, GROUND - 1)
    poster(pic, 72, 62)


def bins(pic, x, base):
    for bx in (x, x + 12):
        pic.rect(bx, base - 10, bx + 9, base, "k")
        pic.rect(bx + 1, base - 9, bx + 8, base, "t")
        pic.rect(bx + 1, base - 9, bx + 2, base, "d")
        for ry in (base - 7, base - 3):
            pic.rect(bx + 1, ry, bx + 8, ry, "d")
        pic.rect(bx - 1, base - 12, bx + 10, base - 11, "k")  # lid
        pic.rect(bx, base - 12, bx + 9, base - 12, "l")
    pic.dots([(x + 5, base - 13), (x + 6, base - 14), (x + 17, base - 13)], "m")  # litter on top
    pic.rect(x + 22, base - 2, x + 25, base, "g")  # a dropped bottle
    pic.set(x + 26, base - 1, "G")


def crate(pic, x, base):
    pic.rect(x, base - 9, x + 11, base, "k")
    pic.rect(x + 1, base - 8, x + 10, base - 1, "N")
    pic.line(x + 1, base - 8, x + 10, base - 1, "n")
    pic.line(x + 1, base - 1, x + 10, base - 8, "n")
    for i in range(3):  # empties in the crate
        pic.rect(x + 2 + 3 * i, base - 13, x + 3 + 3 * i, base - 9, "g" if i != 1 else "n")
        pic.set(x + 2 + 3 * i, base - 12, "G")


def poster(pic, x, y):
    pic.rect(x, y, x + 10, y + 14, "k")
    pic.rect(x + 1, y + 1, x + 9, y + 13, "y")
    pic.rect(x + 1, y + 1, x + 9, y + 4, "r")
    pic.ellipse(x + 5, y + 8, 2.5, 2.5, "o")
    pic.rect(x + 2, y + 11, x + 8, y + 12, "n")
    pic.set(x + 9, y + 13, "m")  # a torn corner


def street_lamp(pic, x):
    """A lamp post whose light pools on the pavement (drawn in lighter colours, never translucent)."""
    pic.rect(x, 36, x + 1, GROUND - 1, "k")
    pic.rect(x - 1, GROUND - 3, x + 2, GROUND - 1, "k")
    pic.rect(x - 5, 34, x + 1, 35, "k")
    pic.rect(x - 8, 35, x - 3, 37, "k")
    pic.rect(x - 7, 37, x - 4, 38, "y")
    pic.rect(x - 6, 38, x - 5, 38, "w")
    # a halo round the lamp and a pool of light on the pavement (lighter colours, never translucent)
    lit = {"p": "v", "P": "p", "k": "P", "d": "l", "l": "m", "m": "w", "v": "r"}
    for y in range(31, 44):
        for px in range(x - 12, x + 2):
            if (px - (x - 5.5)) ** 2 + ((y - 37.5) * 1.4) ** 2 < 30 and pic.get(px, y) in lit:
                if BAYER[y % 4][px % 4] < 8:
                    pic.set(px, y, lit[pic.get(px, y)])


def lamp_pool(pic, x):
    """The lamp's light on the pavement under it: a solid lit ellipse with a brighter middle, in
    whole colours, so that it reads as light and not as a pattern."""
    cx, cy = x - 5, GROUND + 4.5
    outer = {"l": "L", "d": "l"}
    inner = {"L": "M", "l": "L"}
    for rx, ry, lit in ((17, 4.6, outer), (8, 2.2, inner)):
        for y in range(GROUND + 1, GROUND + 10):
            for px in range(int(cx - rx) - 1, int(cx + rx) + 2):
                if ((px - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1 and pic.get(px, y) in lit:
                    pic.set(px, y, lit[pic.get(px, y)])


def bar_front(pic, rng):
    """The bar on the right: dark timber front, a striped awning, a lit window full of bottles,
    the open door at Harvok's drinking spot and the neon signs over it."""
    door = wx(2.1)
    x0 = 102
    pic.rect(x0, 22, BW - 1, GROUND - 1, "n")
    brick_wall(pic, x0, 22, BW - 1, 50, "r", "p", rng, "o")
    pic.rect(x0, 20, BW - 1, 21, "k")
    pic.rect(x0, 51, BW - 1, 52, "k")
    for px in range(x0, BW, 8):  # timber boards
        pic.rect(px, 53, px, GROUND - 1, "k")
    pic.rect(x0, 53, x0 + 1, GROUND - 1, "k")
    # upper windows
    window(pic, 110, 28, 10, 9, True, rng)
    window(pic, 128, 28, 10, 9, False, rng)
    window(pic, 182, 28, 10, 9, True, rng)
    window(pic, 198, 28, 10, 9, True, rng)
    # the big window on the street, warm, with shelves of bottles
    pic.rect(107, 60, 142, 80, "k")
    pic.rect(108, 61, 141, 79, "o")
    pic.rect(108, 61, 141, 66, "y")
    for sy in (67, 74):
        pic.rect(108, sy, 141, sy, "n")
        for bx in range(110, 141, 3):
            colour = rng.choice(("g", "G", "n", "N", "c"))
            pic.rect(bx, sy - 4, bx + 1, sy - 1, colour)
            pic.set(bx, sy - 5, colour)
    pic.rect(124, 61, 125, 79, "k")
    pic.rect(108, 78, 141, 79, "n")  # the bar's counter seen through the glass
    # awning over the window, red and white stripes with a scalloped edge
    for ax in range(104, 146):
        stripe = "r" if (ax // 4) % 2 == 0 else "w"
        pic.rect(ax, 54, ax, 57, stripe)
        if ax % 4 != 3:
            pic.set(ax, 58, stripe)
    pic.rect(104, 53, 145, 53, "k")
    # the door: open, light spilling out, a step
    pic.rect(door - 9, 53, door + 9, GROUND - 1, "k")
    pic.rect(door - 8, 54, door + 8, GROUND - 1, "y")
    pic.rect(door - 8, 54, door - 5, GROUND - 1, "n")  # the door leaf, swung in
    pic.set(door - 6, 72, "y")
    pic.rect(door - 4, 54, door + 8, 57, "w")
    pic.set(door + 5, 70, "o")
    pic.rect(door - 9, GROUND - 1, door + 9, GROUND - 1, "l")
    # neon: BAR over the door, a beer mug beside it
    pic.rect(door - 12, 42, door + 12, 50, "k")
    sign_text(pic, "BAR", door - 9, 43, "w", "r")
    mug(pic, 182, 58)
    # a second window on the far right
    pic.rect(176, 68, 206, 82, "k")
    pic.rect(177, 69, 205, 81, "o")
    pic.rect(177, 69, 205, 72, "y")
    pic.rect(191, 69, 191, 81, "k")
    for bx in range(179, 204, 4):
        pic.ellipse(bx, 78, 1.5, 2.5, "n")  # heads at the bar


def mug(pic, x, y):
    """A neon beer mug: yellow glass, white foam, an orange halo."""
    glow = Canvas(pic.w, pic.h)
    glow.rect(x, y + 2, x + 7, y + 9, "y")
    glow.rect(x + 8, y + 4, x + 9, y + 4, "y")
    glow.rect(x + 9, y + 4, x + 9, y + 7, "y")
    glow.rect(x + 8, y + 7, x + 9, y + 7, "y")
    glow.rect(x - 1, y, x + 8, y + 1, "w")
    pic.compose(glow.outlined("o"))
    pic.compose(glow)


def pavement(pic, rng):
    """The ground line, the pavement, the kerb and the wet road with neon reflections."""
    pic.rect(0, GROUND, BW - 1, GROUND, "m")
    pic.rect(0, GROUND + 1, BW - 1, GROUND + 9, "l")
    dither(pic, GROUND + 6, GROUND + 9, "l", "d", x1=BW - 1)
    for px in range(rng.randint(0, 5), BW, 18):  # slab joints
        pic.line(px, GROUND + 1, px - 2, GROUND + 9, "d")
    pic.rect(0, GROUND + 10, BW - 1, GROUND + 10, "m")  # kerb
    pic.rect(0, GROUND + 11, BW - 1, GROUND + 12, "d")
    pic.rect(0, GROUND + 13, BW - 1, BH - 1, "P")
    dither(pic, GROUND + 13, BH - 1, "d", "k", x1=BW - 1)
    for px in range(4, BW, 26):  # lane markings
        pic.rect(px, BH - 9, px + 12, BH - 8, "m")
    # reflections of the lit door, the window and the lamp in the wet road
    for cx, colour, w in ((wx(2.1), "y", 7), (124, "o", 16), (190, "o", 14), (55, "y", 3)):
        for y in range(GROUND + 14, BH - 2, 2):
            jitter = rng.randint(-1, 1)
            span = max(1, w - (y - GROUND - 14) // 2)
            pic.rect(cx - span + jitter, y, cx + span + jitter, y, colour if y % 4 == 0 else "p")
    # a puddle at the alley's end: a dark rim, the sky's teal in it and a glint
    pic.ellipse(28, GROUND + 6, 7, 1.6, "d")
    pic.ellipse(28, GROUND + 6, 5, 0.8, "t")
    pic.rect(25, GROUND + 6, 27, GROUND + 6, "c")


def bg_bonus():
    rng = random.Random(303)
    pic = Canvas(BW, BH)
    sky(pic, rng)
    skyline(pic, rng)
    alley_building(pic, rng)
    # the alley between the blocks, lit by the lamp at its mouth
    pic.rect(89, 30, 101, GROUND - 1, "P")
    dither(pic, 30, 60, "k", "P", 89, 101)
    pic.rect(89, 30, 89, GROUND - 1, "k")
    bar_front(pic, rng)
    pavement(pic, rng)
    street_lamp(pic, 92)
    lamp_pool(pic, 92)
    # the ground line itself
    pic.rect(0, GROUND - 1, BW - 1, GROUND - 1, "k")
    return pic


# ---------------------------------------------------------------------------------------------
# Effects.
def star_points(cx, cy, r_out, r_in, n, turn=0.0):
    return [(cx + math.cos(turn + i * math.pi / n) * (r_out if i % 2 == 0 else r_in),
             cy + math.sin(turn + i * math.pi / n) * (r_out if i % 2 == 0 else r_in)) for i in range(2 * n)]


def wake_pop(frame):
    """The wake-up pop: a flash, a star that bursts into a ring of rays, then sparkles."""
    size = 31
    c = size // 2
    pic = Canvas(size, size)
    if frame == 0:
        s = layer(size, size)
        s.poly(star_points(c, c, 6, 2.5, 4, -math.pi / 2), "y")
        s.ellipse(c, c, 2, 2, "w")
        pic.stamp(s)
    elif frame == 1:
        s = layer(size, size)
        s.poly(star_points(c, c, 12, 4.5, 5, -math.pi / 2), "o")
        s.poly(star_points(c, c, 8, 3, 5, -math.pi / 2), "y")
        s.ellipse(c, c, 2.5, 2.5, "w")
        pic.stamp(s)
    elif frame in (2, 3):
        r0, r1 = (7, 13) if frame == 2 else (10, 15)
        for i in range(10):
            ang = i * math.pi / 5 + (0.3 if frame == 3 else 0)
            ray = layer(size, size)
            ray.line(c + math.cos(ang) * r0, c + math.sin(ang) * r0, c + math.cos(ang) * r1,
                     c + math.sin(ang) * r1, "y" if i % 2 == 0 else "w", 2 if frame == 2 else 1)
            pic.stamp(ray)
        if frame == 2:
            pic.ellipse(c, c, 3, 3, "Y")
    else:
        for i, (ang, r) in enumerate(((0.4, 13), (1.5, 11), (2.6, 14), (3.7, 12), (4.8, 13), (5.7, 10))):
            x, y = c + math.cos(ang) * r, c + math.sin(ang) * r
            twinkle = layer(size, size)
            twinkle.dots([(x, y), (x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)], "w" if i % 2 else "C")
            pic.stamp(twinkle, "d")
    return pic


def blood_splash(frame):
    """A splash that bursts from the piece, throws drops and falls apart."""
    size = 21
    c = size // 2
    rng = random.Random(11)
    drops = [(rng.uniform(0, 6.28), rng.uniform(0.7, 1.2), rng.choice((0.8, 1.2, 1.6))) for _ in range(9)]
    splat = layer(size, size)
    if frame == 0:
        splat.ellipse(c, c, 2.6, 2.2, "r")
        splat.ellipse(c + 2, c - 2, 1.2, 1.2, "r")
    elif frame == 1:
        splat.ellipse(c, c, 4, 3.4, "r")
        for ang, k, s in drops[:5]:
            splat.ellipse(c + math.cos(ang) * 5.5 * k, c + math.sin(ang) * 5.5 * k, s, s, "r")
    elif frame == 2:
        splat.ellipse(c, c + 1, 3, 2.4, "r")
        for ang, k, s in drops:
            splat.ellipse(c + math.cos(ang) * 7.5 * k, c + math.sin(ang) * 7.5 * k + 1, s * 0.9, s * 0.9, "r")
    else:
        for ang, k, s in drops:
            splat.ellipse(c + math.cos(ang) * 9 * k, c + math.sin(ang) * 9 * k + 3, 0.7, 1.1, "r")
    for (x, y), ch in list(splat.px.items()):  # darker lower rims
        if (x, y + 1) not in splat.px:
            splat.px[(x, y)] = "p"
    pic = Canvas(size, size)
    pic.stamp(splat)
    if frame in (0, 1):
        pic.dots([(c - 1, c - 1), (c, c - 2)], "o")
    return pic


def line_tip():
    """The bright head of the finger's line: a white core in a soft cyan glow."""
    pic = Canvas(11, 11)
    pic.ellipse(5, 5, 5.2, 5.2, "a")
    pic.ellipse(5, 5, 3.8, 3.8, "A")
    pic.ellipse(5, 5, 2.4, 2.4, "C")
    pic.ellipse(5, 5, 1.2, 1.2, "W")
    return pic


def blob(frame):
    """The first boss's falling goo: a green drop that wobbles."""
    pic = Canvas(12, 14)
    g = layer(12, 14)
    squash = (0, 0.6)[frame]
    g.ellipse(5.5, 8.5, 4.2 + squash, 4.2 - squash, "g")
    g.poly([(2.2, 7), (5.5, 0.5), (8.8, 7)], "g")
    g.ellipse(5.5, 9, 3, 2.6 - squash, "G")
    g.dots([(4, 6), (4, 7), (5, 5)], "w")
    g.dots([(7, 11), (8, 10)], "t")
    pic.stamp(g)
    return pic


def blob_burst(frame):
    pic = Canvas(19, 19)
    c = 9
    rng = random.Random(4)
    bits = [(rng.uniform(0, 6.28), rng.uniform(0.8, 1.1)) for _ in range(8)]
    g = layer(19, 19)
    if frame == 0:
        g.ellipse(c, c, 4.5, 3.5, "G")
        g.ellipse(c, c, 2.5, 2, "w")
    else:
        r = 5 if frame == 1 else 7.5
        for ang, k in bits:
            g.ellipse(c + math.cos(ang) * r * k, c + math.sin(ang) * r * k + frame - 1, 1.4 if frame == 1 else 0.9,
                      1.4 if frame == 1 else 0.9, "G" if frame == 1 else "g")
    pic.stamp(g)
    return pic


# ---------------------------------------------------------------------------------------------
# The pass-out bar: a frame with an arrow (the get-up count) and a skull (the death countdown)
# and two slots; the fills are stretched over the slots by the scene.
BAR_W, BAR_H = 40, 13
SLOT_UP = (10, 2, 37, 6)      # x0, y0, x1, y1 of the get-up slot
SLOT_DEATH = (10, 8, 37, 10)  # and of the death-countdown slot


def bar_frame():
    pic = Canvas(BAR_W, BAR_H)
    pic.rect(0, 0, BAR_W - 1, BAR_H - 1, "k")
    pic.rect(1, 1, BAR_W - 2, BAR_H - 2, "d")
    pic.rect(1, 1, BAR_W - 2, 1, "l")
    for x0, y0, x1, y1 in (SLOT_UP, SLOT_DEATH):
        pic.rect(x0 - 1, y0 - 1, x1 + 1, y1 + 1, "k")
        pic.rect(x0, y0, x1, y1, "P")
    # the up arrow
    pic.poly([(5, 1.5), (8.5, 5), (6.4, 5), (6.4, 7), (3.6, 7), (3.6, 5), (1.5, 5)], "G")
    # a tiny skull
    pic.rect(3, 8, 7, 10, "w")
    pic.dots([(4, 9), (6, 9)], "k")
    pic.dots([(4, 11), (6, 11)], "w")
    return pic


def bar_fill_up():
    """The get-up fill: green to yellow with a shine along the top."""
    x0, y0, x1, y1 = SLOT_UP
    pic = Canvas(x1 - x0 + 1, y1 - y0 + 1)
    pic.rect(0, 0, pic.w - 1, pic.h - 1, "g")
    for x in range(pic.w):
        if BAYER[0][x % 4] < 16 * x / pic.w:
            pic.rect(x, 0, x, pic.h - 1, "G")
    pic.rect(pic.w - 4, 0, pic.w - 1, pic.h - 1, "y")
    pic.rect(0, 0, pic.w - 1, 0, "w")
    pic.rect(0, pic.h - 1, pic.w - 1, pic.h - 1, "t")
    return pic


def bar_fill_tint():
    """The death-countdown fill: white and light grey, coloured by the scene (and the glow)."""
    x0, y0, x1, y1 = SLOT_DEATH
    pic = Canvas(x1 - x0 + 1, y1 - y0 + 1)
    pic.rect(0, 0, pic.w - 1, pic.h - 1, "W")
    pic.rect(0, pic.h - 1, pic.w - 1, pic.h - 1, "m")
    for x in range(1, pic.w, 5):
        pic.set(x, 0, "w")
    return pic


# ---------------------------------------------------------------------------------------------
# HUD and the instruction picture.
def drink_icon():
    """A frothy beer mug."""
    pic = Canvas(16, 16)
    m = layer(16, 16)
    m.rect(2, 4, 10, 14, "y")
    m.rect(2, 4, 3, 14, "o")
    m.rect(8, 6, 9, 12, "w")  # shine on the glass
    m.rect(11, 6, 13, 6, "m")
    m.rect(13, 6, 13, 11, "m")
    m.rect(11, 11, 13, 11, "m")
    pic.stamp(m)
    foam = layer(16, 16)
    foam.ellipse(4, 3.5, 2.5, 2, "w")
    foam.ellipse(8, 3, 2.8, 2.2, "w")
    foam.rect(2, 4, 10, 5, "w")
    foam.set(5, 6, "w")
    foam.set(9, 7, "w")
    pic.stamp(foam)
    return pic


def kill_icon():
    """A skull over crossed bones."""
    pic = Canvas(16, 16)
    bones = layer(16, 16)
    bones.line(2, 13, 13, 9, "m", 2)
    bones.line(2, 9, 13, 13, "m", 2)
    for x, y in ((1, 13), (1, 9), (14, 9), (14, 13)):
        bones.rect(x, y - 1, x, y + 1, "w")
    pic.stamp(bones)
    skull = layer(16, 16)
    skull.ellipse(7.5, 5.5, 4.6, 4.2, "w")
    skull.rect(5, 8, 10, 10, "w")
    skull.rect(4, 5, 6, 6, "k")
    skull.rect(9, 5, 11, 6, "k")
    skull.set(7.5, 8, "k")
    skull.dots([(6, 10), (8, 10)], "m")
    pic.stamp(skull)
    return pic


def rot270(pic):
    """The picture turned a quarter anticlockwise (pixels stay whole)."""
    out = Canvas(pic.h, pic.w)
    out.px = {(y, pic.w - 1 - x): c for (x, y), c in pic.px.items()}
    return out


def hand_pointer():
    """A pointing hand, finger up-left, like a mouse cursor's."""
    lay = Canvas(12, 14)
    lay.rect(2, 0, 4, 7, "w")      # index finger
    lay.rect(2, 6, 10, 12, "w")   # palm and folded fingers
    lay.rect(5, 5, 6, 6, "w")
    lay.rect(7, 5, 8, 6, "w")
    lay.rect(9, 6, 10, 6, "w")
    lay.rect(0, 7, 1, 9, "w")      # thumb
    lay.dots([(5, 7), (7, 7), (9, 7)], "m")
    lay.rect(3, 12, 10, 13, "c")   # cuff
    return lay


def zz(pic, x, y, size, colour):
    """A sleeper's Z."""
    z = Canvas(pic.w, pic.h)
    z.rect(x, y, x + size - 1, y, colour)
    z.line(x + size - 1, y + 1, x, y + size - 2, colour)
    z.rect(x, y + size - 1, x + size - 1, y + size - 1, colour)
    pic.stamp(z)


def up_arrow(pic, x, y, colour="y"):
    arrow = Canvas(pic.w, pic.h)
    arrow.poly([(x, y), (x + 4, y + 5), (x + 1.5, y + 5), (x + 1.5, y + 9), (x - 1.5, y + 9), (x - 1.5, y + 5),
                (x - 4, y + 5)], colour)
    pic.stamp(arrow)


def glow_stroke(pic, pts, width=2):
    """The finger's line as the game draws it: a pale core in a cyan glow."""
    line = Canvas(pic.w, pic.h)
    line.path(pts, "C", width)
    pic.compose(line.outlined("A").outlined("a"))
    pic.compose(line)
    pic.path(pts, "W", 1)


def right_arrow(pic, x, y, colour="y"):
    arrow = Canvas(pic.w, pic.h)
    arrow.poly([(x + 7, y), (x + 3, y - 4), (x + 3, y - 1.5), (x, y - 1.5), (x, y + 1.5), (x + 3, y + 1.5),
                (x + 3, y + 4)], colour)
    pic.stamp(arrow)


def instruction_picture():
    """The rule in one strip, drawn from the game's own Harvok: he lies on the pavement and the
    finger comes up under his shoulders; held there, he stands and his bar fills; on the right a
    fast swipe knocks out an enemy."""
    w, h = 96, 54
    ground = 42
    pic = Canvas(w, h)
    dither(pic, 0, ground - 1, "P", "p", x1=w - 1)
    pic.rect(0, ground, w - 1, ground, "m")
    pic.rect(0, ground + 1, w - 1, h - 1, "l")
    dither(pic, ground + 3, h - 1, "l", "d", x1=w - 1)
    # 1. On his back, head to the left; the finger comes up from the street under his shoulders.
    lying = rot270(draw_harvok(HPose(face="gulp", hat=None, arm_f=[(1, 4), (1, 8)]))).cropped()
    lx, ly = 5, ground - 2 - lying.h
    pic.compose(lying, lx, ly)
    hat = Canvas(w, h)
    hat.compose(ClassicLook.hat(0, 0).cropped(), lx - 5, ly + 3)
    pic.stamp(hat)
    sx, sy = lx + 10, ly + lying.h + 2
    glow_stroke(pic, [(sx, h - 1), (sx, sy)], 1)
    tip = Canvas(w, h)
    tip.compose(line_tip(), sx - 5, sy - 5)
    pic.compose(tip)
    hand = Canvas(w, h)
    hand.compose(hand_pointer(), sx + 1, sy + 3)
    pic.stamp(hand)
    up_arrow(pic, sx, ly - 13)
    zz(pic, lx + 17, ly - 8, 4, "w")
    right_arrow(pic, 37, 26)
    # 2. Held up under the shoulders, he stands and the bar over him fills.
    standing = draw_harvok(HPose(face="gulp", arm_f=[(1, 4), (2, 8)])).cropped()
    hx, hy = 52, ground - standing.h + 1
    pic.compose(standing, hx, hy)
    glow_stroke(pic, [(hx - 1, h - 1), (hx - 1, hy + 13)], 1)
    tip = Canvas(w, h)
    tip.compose(line_tip(), hx - 6, hy + 8)
    pic.compose(tip)
    bar = Canvas(w, h)
    bx, by = hx - 1, hy - 7
    bar.rect(bx, by, bx + 15, by + 4, "k")
    bar.rect(bx + 1, by + 1, bx + 14, by + 3, "d")
    bar.rect(bx + 1, by + 1, bx + 10, by + 3, "G")
    bar.rect(bx + 1, by + 3, bx + 10, by + 3, "g")
    pic.stamp(bar)
    # 3. A fast swipe through a small enemy, with a burst.
    streak = Canvas(w, h)
    streak.path([(72, 34), (80, 22), (92, 14)], "C", 1)
    pic.compose(streak.outlined("a"))
    pic.compose(streak)
    enemy = Canvas(w, h)
    enemy.ellipse(84, 20, 4, 3.5, "v")
    enemy.rect(81, 23, 87, 24, "v")
    enemy.dots([(82, 19), (86, 19)], "y")
    pic.stamp(enemy)
    star = Canvas(w, h)
    star.poly(star_points(88, 15, 4, 1.6, 4, -math.pi / 2), "y")
    star.set(88, 15, "w")
    pic.stamp(star)
    pic.rect(0, 0, w - 1, 0, "k")
    pic.rect(0, h - 1, w - 1, h - 1, "k")
    pic.rect(0, 0, 0, h - 1, "k")
    pic.rect(w - 1, 0, w - 1, h - 1, "k")
    return pic


def solid_panel():
    """An opaque panel for every screen of the bonus HUD: dark plum with a lit rim and rivets.
    Large, so that its rim stays thin when it is stretched over a screen."""
    w, h = 128, 80
    pic = Canvas(w, h)
    pic.rect(0, 0, w - 1, h - 1, "k")
    pic.rect(1, 1, w - 2, h - 2, "l")
    pic.rect(2, 2, w - 2, h - 2, "d")
    pic.rect(2, 2, w - 3, h - 3, "P")
    pic.rect(3, 3, w - 4, 3, "p")
    for x, y in ((4, 5), (w - 5, 5), (4, h - 6), (w - 5, h - 6)):
        pic.set(x, y, "m")
    return pic


def plate():
    """A small opaque plate behind the counters and the info line."""
    pic = Canvas(32, 12)
    pic.rect(0, 0, 31, 11, "k")
    pic.rect(1, 1, 30, 10, "P")
    pic.rect(1, 1, 30, 1, "d")
    pic.rect(1, 10, 30, 10, "k")
    return pic


# ---------------------------------------------------------------------------------------------
def bonus_sheet():
    sprites = {}
    for name, pose in harvok_frames().items():
        sprites["harvok_" + name] = sprite(draw_harvok(pose), BOTTOM)
    sprites.update(ragdoll_sprites())
    sprites["Background01"] = sprite(bg_bonus(), BG_PIVOT)
    for i in range(5):
        sprites["wake_pop_%d" % i] = sprite(wake_pop(i), CENTRE)
    for i in range(4):
        sprites["bonus_blood_%d" % i] = sprite(blood_splash(i), CENTRE)
    sprites["line_tip"] = sprite(line_tip(), CENTRE)
    for i in range(2):
        sprites["blob_%d" % i] = sprite(blob(i), CENTRE)
    for i in range(3):
        sprites["blob_burst_%d" % i] = sprite(blob_burst(i), CENTRE)
    sprites["bar_frame"] = sprite(bar_frame(), CENTRE)
    sprites["bar_fill_up"] = sprite(bar_fill_up(), CENTRE)
    sprites["bar_fill_tint"] = sprite(bar_fill_tint(), CENTRE)
    sprites["ui_drink"] = sprite(drink_icon(), CENTRE)
    sprites["ui_kill"] = sprite(kill_icon(), CENTRE)
    sprites["ui_instruction"] = sprite(instruction_picture(), CENTRE)
    sprites["ui_panel_solid"] = sprite(solid_panel(), CENTRE)
    sprites["ui_plate"] = sprite(plate(), CENTRE)
    return sprites


def when(to, walk, drink):
    return {"from": "Any", "to": to, "conditions": [{"parameter": "Walk", "equals": walk},
                                                    {"parameter": "Drink", "equals": drink}]}


# "Drink" is set when he takes a drink and never cleared by the game: he stands and walks with his
# bottle until he passes out. His sprite is hidden while he lies there, and the animator starts
# over when it is shown again, so he gets up empty-handed until the next drink.
ANIMATIONS = {
    "HarvokBonus": controller(
        [state("Stand", ["harvok_stand_0", "harvok_stand_1", "harvok_stand_0", "harvok_stand_2"], 3),
         state("Walk", frames("harvok_walk", 6), 10),
         state("Drink", ["harvok_drink_0", "harvok_drink_1", "harvok_drink_2", "harvok_drink_1"], 4),
         state("DrinkWalk", frames("harvok_drinkwalk", 6), 9)],
        "Stand",
        [{"name": "Walk", "type": "bool", "default": False}, {"name": "Drink", "type": "bool", "default": False}],
        [when("Walk", True, False), when("Stand", False, False), when("DrinkWalk", True, True),
         when("Drink", False, True)]),
    "WakeUpPop": controller([state("Pop", frames("wake_pop", 5), 10, False)], "Pop"),
    "BloodSplash": controller([state("Splash", frames("bonus_blood", 4), 8, False)], "Splash"),
    "BlobDrop": controller([state("Fall", frames("blob", 2), 5)], "Fall"),
    "BlobBurst": controller([state("Burst", frames("blob_burst", 3), 12, False)], "Burst"),
}


def assets():
    """Every file this generator makes: {path under assets/: data}."""
    files = {"sprites/bonus.json": sheet("sprites/bonus.json", bonus_sheet(), {**LIT, **GLOW})}
    files.update({"animations/%s.json" % name: data for name, data in ANIMATIONS.items()})
    return files


if __name__ == "__main__":
    generate.run(sys.modules[__name__])
