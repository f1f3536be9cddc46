#!/usr/bin/env python3
"""Draws the arcade round's pixel art and writes it as text pixel maps (assets/sprites/*.json).

Everything is drawn with code: shapes go onto layers, each layer gets its own dark outline, and the
layers are stacked back to front. Characters are posed rigs, so all frames of one character share
the same canvas, pivot and proportions. Run it after editing, and commit its output.
"""
import math
import random
import sys

from assetlib import generate
from assetlib.pixelart import Canvas, bold_text, button_face, cloud, dither, fround, glyph_layer, layer, text_width
from assetlib.spritesheet import BOTTOM, CENTRE, sheet, sprite

# Darker stand-ins for limbs on the far side of a body.
SHADE = {"r": "p", "s": "S", "b": "d", "l": "d", "m": "l", "G": "g", "N": "n", "y": "N", "w": "m", "n": "n"}


# ---------------------------------------------------------------------------------------------
# Character rig. Canvas 28x27, feet on the bottom row, body facing right. Coordinates are pixel
# indices of the fill (outlines add one pixel around each part).
CW, CH = 28, 27
SHOULDER_B, SHOULDER_F = (11, 14), (16, 14)
HIP_B, HIP_F = (12, 20), (15, 20)


class Pose:
    """Where the parts of a character go in one frame."""

    def __init__(self, body=(0, 0), head=(0, 0), hat=(0, 0), face="normal",
                 arm_b=((0, 3), (0, 5)), arm_f=((1, 3), (1, 5)),
                 leg_b=((11, 22), (11, 23)), leg_f=((16, 22), (16, 23)), extra=None):
        self.body, self.head, self.hat, self.face = body, head, hat, face
        self.arm_b, self.arm_f = arm_b, arm_f  # elbow, hand relative to the shoulder
        self.leg_b, self.leg_f = leg_b, leg_f  # knee, ankle in canvas pixels
        self.extra = extra or {}


def joint(base, body, rel):
    return (base[0] + body[0] + rel[0], base[1] + body[1] + rel[1])


def limb_points(pose, which):
    bx, by = pose.body
    if which == "arm_b":
        s = (SHOULDER_B[0] + bx, SHOULDER_B[1] + by)
        return [s, joint(SHOULDER_B, pose.body, pose.arm_b[0]), joint(SHOULDER_B, pose.body, pose.arm_b[1])]
    if which == "arm_f":
        s = (SHOULDER_F[0] + bx, SHOULDER_F[1] + by)
        return [s, joint(SHOULDER_F, pose.body, pose.arm_f[0]), joint(SHOULDER_F, pose.body, pose.arm_f[1])]
    hip = HIP_B if which == "leg_b" else HIP_F
    knee, ankle = pose.leg_b if which == "leg_b" else pose.leg_f
    return [(hip[0] + bx, hip[1] + by), knee, ankle]


class Look:
    """How one character draws its parts; subclasses fill in the parts."""

    def draw(self, pose):
        pic = Canvas(CW, CH)
        pic.stamp(self.arm(limb_points(pose, "arm_b"), True, pose))
        pic.stamp(self.leg(limb_points(pose, "leg_b"), True))
        pic.stamp(self.leg(limb_points(pose, "leg_f"), False))
        pic.stamp(self.torso(pose.body))
        hx, hy = pose.body[0] + pose.head[0], pose.body[1] + pose.head[1]
        for part in self.head(hx, hy, pose):
            pic.stamp(part)
        pic.stamp(self.arm(limb_points(pose, "arm_f"), False, pose))
        for part in self.overlay(pose):
            pic.stamp(part)
        return pic

    def overlay(self, pose):
        return []

    def shade(self, lay, far):
        return lay.swap(SHADE) if far else lay


class ClassicLook(Look):
    """The scrappy bearded guy in a brown hat."""

    def arm(self, pts, far, pose):
        s, e, h = pts
        lay = layer(CW, CH)
        lay.line(s[0], s[1], e[0], e[1], "r", 2)
        lay.line(e[0], e[1], h[0], h[1], "s", 2)
        lay.rect(h[0] - 1, h[1] - 1, h[0] + 1, h[1] + 1, "s")
        lay.set(h[0] - 1, h[1] + 1, "S")
        lay.set(h[0] + 1, h[1] + 1, "S")
        return self.shade(lay, far)

    def leg(self, pts, far):
        hip, knee, ankle = pts
        lay = layer(CW, CH)
        lay.path([hip, knee, ankle], "b", 3)
        lay.rect(ankle[0] - 1, ankle[1] + 1, ankle[0] + 2, ankle[1] + 2, "n")
        lay.set(ankle[0] + 2, ankle[1] + 1, "N")
        return self.shade(lay, far)

    def torso(self, off):
        x, y = off
        lay = layer(CW, CH)
        lay.rect(10 + x, 13 + y, 17 + x, 19 + y, "r")
        lay.set(10 + x, 13 + y, None)
        lay.set(17 + x, 13 + y, None)
        lay.rect(10 + x, 14 + y, 10 + x, 18 + y, "p")
        lay.dots([(12 + x, 15 + y), (12 + x, 17 + y), (14 + x, 16 + y)], "p")  # patches of wear
        lay.rect(10 + x, 19 + y, 17 + x, 19 + y, "n")
        lay.set(15 + x, 19 + y, "y")
        return lay

    def head(self, x, y, pose):
        face = pose.face
        lay = layer(CW, CH)
        lay.rect(10 + x, 6 + y, 17 + x, 12 + y, "s")
        lay.set(10 + x, 12 + y, None)
        lay.set(17 + x, 6 + y, None)
        lay.set(18 + x, 9 + y, "s")  # nose
        lay.rect(10 + x, 7 + y, 11 + x, 9 + y, "n")  # hair at the back
        lay.set(10 + x, 10 + y, "n")
        lay.set(12 + x, 9 + y, "S")  # ear
        lay.set(12 + x, 10 + y, "S")
        # the beard
        for row, (a, b) in enumerate([(14, 18), (12, 18), (12, 18), (13, 18), (14, 17)]):
            lay.rect(a + x, 10 + y + row, b + x, 10 + y + row, "n")
        lay.set(18 + x, 9 + y, "s")
        lay.set(17 + x, 10 + y, "n")
        lay.set(16 + x, 13 + y, "N")  # a lighter curl
        if face == "hurt":
            lay.dots([(15 + x, 7 + y), (17 + x, 7 + y), (16 + x, 8 + y), (15 + x, 9 + y), (17 + x, 9 + y)], "k")
            lay.rect(16 + x, 11 + y, 17 + x, 12 + y, "k")
        elif face == "happy":
            lay.dots([(14 + x, 8 + y), (15 + x, 7 + y), (16 + x, 8 + y)], "k")
            lay.rect(15 + x, 11 + y, 17 + x, 11 + y, "k")
            lay.set(16 + x, 12 + y, "r")
        elif face == "angry":
            lay.set(15 + x, 8 + y, "k")
            lay.set(16 + x, 8 + y, "k")
            lay.dots([(14 + x, 6 + y), (15 + x, 7 + y), (16 + x, 7 + y)], "n")
            lay.rect(16 + x, 11 + y, 17 + x, 11 + y, "w")
        else:
            lay.set(15 + x, 8 + y, "k")
            lay.set(15 + x, 7 + y, "w")
            lay.rect(14 + x, 6 + y, 16 + x, 6 + y, "n")
        parts = [lay]
        if pose.hat is not None:
            parts.append(self.hat(x + pose.hat[0], y + pose.hat[1], pose.extra.get("hat_tilt", 0)))
        return parts

    @staticmethod
    def hat(x, y, tilt=0, w=CW, h=CH):
        lay = layer(w, h)
        lay.rect(11 + x, 2 + y, 16 + x, 5 + y, "N")
        lay.rect(13 + x, 2 + y, 14 + x, 2 + y, None)  # the dent on top
        lay.rect(11 + x, 5 + y, 16 + x, 5 + y, "n")  # band
        lay.set(12 + x, 3 + y, "y")
        lay.rect(8 + x, 6 + y, 19 + x, 6 + y, "N")  # brim
        if tilt:
            # the brim's front end dips or lifts
            lay.set(19 + x, 6 + y, None)
            lay.set(19 + x, 6 + y + tilt, "N")
            lay.set(8 + x, 6 + y, None)
            lay.set(8 + x, 6 + y - tilt, "N")
        return lay


class AlienLook(Look):
    """The little green alien in a grey suit, white shirt and red tie."""

    def arm(self, pts, far, pose):
        s, e, h = pts
        lay = layer(CW, CH)
        lay.line(s[0], s[1], e[0], e[1], "l", 2)
        lay.line(e[0], e[1], h[0], h[1], "l", 2)
        lay.set(h[0], h[1], "w")  # shirt cuff
        lay.rect(h[0] - 1, h[1] - 1, h[0] + 1, h[1] + 1, "G")
        lay.set(h[0] - 1, h[1] + 1, "g")
        lay.set(h[0] + 1, h[1] + 1, "g")
        return self.shade(lay, far)

    def leg(self, pts, far):
        hip, knee, ankle = pts
        lay = layer(CW, CH)
        lay.path([hip, knee, ankle], "l", 3)
        lay.rect(ankle[0] - 1, ankle[1] + 1, ankle[0] + 2, ankle[1] + 2, "d")
        lay.set(ankle[0] + 1, ankle[1] + 1, "m")
        return self.shade(lay, far)

    def torso(self, off):
        x, y = off
        lay = layer(CW, CH)
        lay.rect(10 + x, 13 + y, 17 + x, 19 + y, "l")
        lay.set(10 + x, 13 + y, None)
        lay.set(17 + x, 13 + y, None)
        lay.rect(10 + x, 14 + y, 10 + x, 19 + y, "d")
        lay.poly([(12 + x, 12.5 + y), (17.5 + x, 12.5 + y), (15 + x, 18 + y)], "w")  # shirt
        lay.rect(15 + x, 14 + y, 15 + x, 17 + y, "r")  # tie
        lay.rect(14 + x, 14 + y, 16 + x, 14 + y, "r")
        lay.set(15 + x, 18 + y, "r")
        lay.dots([(12 + x, 14 + y), (13 + x, 15 + y), (13 + x, 16 + y), (14 + x, 17 + y)], "d")  # lapel
        lay.dots([(17 + x, 15 + y), (17 + x, 16 + y)], "d")
        lay.dots([(16 + x, 18 + y), (16 + x, 19 + y)], "d")
        return lay

    def head(self, x, y, pose):
        face = pose.face
        lay = layer(CW, CH)
        lay.ellipse(14 + x, 8.5 + y, 5, 4.2, "G")
        lay.ellipse(14 + x, 8.5 + y, 5, 4.2, "g", only=lambda px, py: (px - x - 14) ** 2 + (py - y - 8.5) ** 2 > 12
                    and px - x < 14)
        lay.set(11 + x, 6 + y, "w")  # shine on the dome
        # two big slanted eyes, the near one larger
        if face == "hurt":
            lay.dots([(12 + x, 7 + y), (14 + x, 7 + y), (13 + x, 8 + y), (12 + x, 9 + y), (14 + x, 9 + y)], "k")
            lay.dots([(17 + x, 8 + y), (18 + x, 9 + y), (17 + x, 10 + y)], "k")
            lay.rect(15 + x, 11 + y, 16 + x, 11 + y, "k")
        elif face == "happy":
            lay.dots([(12 + x, 9 + y), (13 + x, 8 + y), (14 + x, 8 + y), (15 + x, 9 + y)], "k")
            lay.dots([(17 + x, 9 + y), (18 + x, 8 + y)], "k")
            lay.dots([(15 + x, 11 + y), (16 + x, 12 + y), (17 + x, 11 + y)], "k")
        else:
            lay.dots([(12 + x, 8 + y), (13 + x, 8 + y), (12 + x, 9 + y), (13 + x, 9 + y), (14 + x, 9 + y),
                      (13 + x, 10 + y), (14 + x, 10 + y)], "k")
            lay.set(13 + x, 9 + y, "w")
            lay.dots([(17 + x, 8 + y), (18 + x, 8 + y), (17 + x, 9 + y), (18 + x, 9 + y), (17 + x, 10 + y)], "k")
            if face == "angry":
                lay.dots([(12 + x, 7 + y), (13 + x, 7 + y), (17 + x, 7 + y)], "k")
                lay.rect(16 + x, 12 + y, 17 + x, 12 + y, "k")
            else:
                lay.set(16 + x, 12 + y, "g")
                lay.set(17 + x, 12 + y, "g")
        antenna = layer(CW, CH)
        sway = pose.extra.get("antenna", 0)
        antenna.line(12 + x, 4 + y, 11 + x + sway, 2 + y, "g")
        antenna.rect(10 + x + sway, 1 + y, 11 + x + sway, 2 + y, "y")
        return [antenna, lay]


def character_frames(look, hat=True):
    """The player's animation set, as (suffix, pose) pairs."""
    cap = (0, 0) if hat else None
    tilt = lambda t: {"hat_tilt": t}
    # arms hang with a slight bend; legs stand apart
    stand = dict(arm_b=((-1, 3), (-1, 6)), arm_f=((1, 3), (2, 5)),
                 leg_b=((11, 22), (11, 23)), leg_f=((16, 22), (17, 23)))
    frames = [
        ("idle_0", Pose(hat=cap, **stand)),
        ("idle_1", Pose(body=(0, 1), hat=cap, arm_b=((-1, 3), (-1, 5)), arm_f=((1, 3), (2, 4)),
                        leg_b=((11, 22), (11, 23)), leg_f=((16, 22), (17, 23)), extra={"antenna": 1})),
        # walk: contact, passing, contact, passing
        ("walk_0", Pose(hat=cap, arm_b=((1, 3), (3, 5)), arm_f=((-1, 3), (-3, 5)),
                        leg_b=((10, 22), (9, 23)), leg_f=((17, 22), (18, 23)))),
        ("walk_1", Pose(body=(0, -1), hat=cap, arm_b=((0, 3), (1, 6)), arm_f=((0, 3), (-1, 6)),
                        leg_b=((12, 21), (10, 22)), leg_f=((15, 21), (15, 23)), extra={"antenna": -1})),
        ("walk_2", Pose(hat=cap, arm_b=((-1, 3), (-3, 5)), arm_f=((1, 3), (3, 5)),
                        leg_b=((17, 22), (18, 23)), leg_f=((11, 22), (9, 23)))),
        ("walk_3", Pose(body=(0, -1), hat=cap, arm_b=((0, 3), (-1, 6)), arm_f=((0, 3), (1, 6)),
                        leg_b=((12, 21), (12, 23)), leg_f=((17, 20), (16, 22)), extra={"antenna": -1})),
        # punch to the right: wind up, fully extended, pull back
        ("attack_0", Pose(body=(-1, 0), face="angry", hat=cap, arm_b=((2, 2), (4, 1)), arm_f=((-2, 2), (-2, 0)),
                          leg_b=((9, 22), (8, 23)), leg_f=((17, 22), (18, 23)), extra={"antenna": 1})),
        ("attack_1", Pose(body=(1, 0), head=(1, 0), face="angry", hat=cap, arm_b=((-2, 2), (-2, 4)),
                          arm_f=((4, 0), (8, 0)), leg_b=((9, 22), (8, 23)), leg_f=((18, 22), (19, 23)),
                          extra={"antenna": -1})),
        ("attack_2", Pose(body=(0, 0), face="angry", hat=cap, arm_b=((-1, 3), (0, 4)), arm_f=((3, 2), (5, 0)),
                          leg_b=((9, 22), (8, 23)), leg_f=((17, 22), (18, 23)))),
        # knocked by an arrow from above: flinch back off balance, the hat pops off
        ("hit_0", Pose(body=(-1, 0), head=(-1, 1), hat=None if not hat else (2, -3), face="hurt",
                       arm_b=((-3, 0), (-6, 1)), arm_f=((3, 1), (5, 3)),
                       leg_b=((10, 22), (9, 23)), leg_f=((16, 21), (18, 22)), extra=dict(tilt(1), antenna=2))),
        ("hit_1", Pose(body=(-2, 1), head=(-2, 1), hat=None if not hat else (3, -5), face="hurt",
                       arm_b=((-3, -1), (-6, -2)), arm_f=((3, 0), (6, 1)),
                       leg_b=((10, 22), (9, 23)), leg_f=((17, 21), (18, 22)), extra=dict(tilt(-1), antenna=3))),
        # cheering with both arms up; the second frame hops
        ("win_0", Pose(face="happy", hat=cap, arm_b=((-2, -3), (-3, -8)), arm_f=((2, -3), (3, -8)),
                       leg_b=((11, 22), (10, 23)), leg_f=((16, 22), (17, 23)))),
        ("win_1", Pose(body=(0, -1), face="happy", hat=None if not hat else (0, -1), arm_b=((-3, -3), (-5, -8)),
                       arm_f=((3, -3), (5, -8)), leg_b=((11, 21), (10, 22)), leg_f=((16, 21), (17, 22)),
                       extra={"antenna": -1})),
    ]
    return frames


# ---------------------------------------------------------------------------------------------
# Targets: the straw training dummy and the grey robot. Same 28x27 canvas, facing right (the
# scene mirrors them to face the player).
def straw_tuft(lay, x, y, dirx, diry):
    """A few stalks of straw fanning out from (x, y) towards (dirx, diry)."""
    for k, (a, b) in enumerate(((0, 0), (-1, 1), (1, -1))):
        ex = x + dirx * 2 + a * (1 if diry else 0)
        ey = y + diry * 2 + b * (1 if dirx else 0)
        lay.line(x, y, ex, ey, "y")


def straw_hair(dx):
    """A jagged tuft of straw sticking out of the top of the dummy's head."""
    lay = layer(CW, CH)
    lay.poly([(p[0] + dx, p[1]) for p in ((9, 6), (8, 3), (10.5, 4), (11, 1), (13, 3), (14.5, 0), (15.5, 3), (18, 1),
                                           (17.5, 4), (20, 3.5), (19, 6))], "y")
    lay.dots([(11 + dx, 3), (14 + dx, 2), (17 + dx, 3), (12 + dx, 4), (16 + dx, 4)], "N")
    return lay


def dummy(sway=0, lean=0, droop=0, hurt=False, straw=()):
    """The straw training dummy, hung on a wooden post; lean < 0 bends it back from a punch."""
    pic = Canvas(CW, CH)
    bx = sway + lean
    hx = sway + 2 * lean
    post = layer(CW, CH)
    post.rect(13, 12, 14, 24, "n")
    post.rect(14, 12, 14, 24, "N")
    post.rect(8, 25, 19, 25, "N")
    post.rect(7, 26, 20, 26, "n")
    pic.stamp(post)
    # dangling legs, tied at the knee, straw poking out at the ankles
    for far, lx in ((True, 10), (False, 17)):
        leg = layer(CW, CH)
        leg.line(lx + lean, 19, lx + sway, 22, "N", 3)
        leg.rect(lx - 1 + sway, 21, lx + 1 + sway, 21, "n")
        straw_tuft(leg, lx + sway, 23, 0, 1)
        pic.stamp(leg.swap(SHADE) if far else leg)
    # arms held out like a scarecrow's
    for far, sx, dirx in ((True, 9, -1), (False, 18, 1)):
        arm = layer(CW, CH)
        lift = -4 if hurt else droop
        end = (sx + bx + dirx * 4, 14 + lift - (1 if hurt and not far else 0))
        arm.line(sx + bx, 13, end[0], end[1], "N", 3)
        arm.line(sx + bx + dirx * 2, 12 + (lift // 2), sx + bx + dirx * 2, 14 + (lift // 2), "n")  # rope tie
        straw_tuft(arm, end[0] + dirx * 2, end[1], dirx, 0)
        pic.stamp(arm.swap(SHADE) if far else arm)
    # the sack body with a painted target
    body = layer(CW, CH)
    body.ellipse(13.5 + bx, 16, 5.5, 5, "N")
    body.ellipse(13.5 + bx, 16, 5.5, 5, "n", only=lambda x, y: x - bx < 10)
    body.rect(9 + bx, 12, 18 + bx, 12, "S")  # rope at the neck
    body.dots([(11 + bx, 12), (14 + bx, 12), (17 + bx, 12)], "n")
    body.ellipse(14.5 + bx, 16.5, 3, 3, "w")
    body.ellipse(14.5 + bx, 16.5, 2, 2, "r")
    body.set(14.5 + bx, 16.5, "w")
    body.dots([(11 + bx, 20), (13 + bx, 21), (16 + bx, 20)], "n")  # stitches
    pic.stamp(body)
    # head: a burlap ball with button eyes, a stitched mouth and a straw top
    pic.stamp(straw_hair(hx))
    head = layer(CW, CH)
    head.ellipse(14 + hx, 7, 4.5, 4, "N")
    head.ellipse(14 + hx, 7, 4.5, 4, "n", only=lambda x, y: x - hx < 11 or (x - hx < 12 and y > 8))
    head.rect(12 + hx, 4, 12 + hx, 10, "n")  # seam
    if hurt:
        head.dots([(14 + hx, 5), (16 + hx, 5), (15 + hx, 6), (14 + hx, 7), (16 + hx, 7)], "k")
        head.rect(16 + hx, 9, 17 + hx, 10, "k")
    else:
        head.dots([(15 + hx, 6), (18 + hx, 6)], "k")
        head.dots([(15 + hx, 5), (18 + hx, 5)], "l")
        head.rect(14 + hx, 9, 18 + hx, 9, "n")
        head.dots([(15 + hx, 8), (17 + hx, 8), (15 + hx, 10), (17 + hx, 10)], "n")
    pic.stamp(head)
    bits = layer(CW, CH)
    for x, y in straw:
        bits.set(x, y, "y")
    pic.compose(bits)
    return pic


def robot(sway=0, lean=0, squash=0, hurt=False, blink=False, sparks=()):
    pic = Canvas(CW, CH)
    bx = sway + lean
    hx = sway + 2 * lean
    hy = squash
    for far, lx in ((True, 11), (False, 16)):
        leg = layer(CW, CH)
        leg.line(lx + lean // 2, 19, lx, 23, "l", 3)
        leg.rect(lx - 1, 21, lx + 1, 21, "d")  # knee joint
        leg.rect(lx - 2, 24, lx + 2, 25, "d")  # foot
        leg.rect(lx - 1, 24, lx + 2, 24, "m")
        pic.stamp(leg.swap(SHADE) if far else leg)
    arm_b = layer(CW, CH)
    raise_b = -3 if hurt else 0
    arm_b.line(9 + bx, 13 + squash, 7 + bx, 17 + squash + raise_b, "l", 2)
    arm_b.rect(6 + bx, 18 + squash + raise_b, 8 + bx, 19 + squash + raise_b, "d")
    pic.stamp(arm_b.swap(SHADE))
    body = layer(CW, CH)
    body.rect(8 + bx, 12 + squash, 19 + bx, 20, "m")
    body.rect(8 + bx, 12 + squash, 9 + bx, 20, "l")
    body.rect(8 + bx, 20, 19 + bx, 20, "l")
    body.rect(12 + bx, 14 + squash, 17 + bx, 17 + squash, "d")  # chest panel
    lights = ["G", "y", "r"] if not hurt else ["r", "r", "o"]
    if blink:
        lights = lights[1:] + lights[:1]
    body.dots([(13 + bx, 15 + squash)], lights[0])
    body.dots([(15 + bx, 15 + squash)], lights[1])
    body.dots([(17 + bx - 1, 16 + squash)], lights[2])
    body.rect(13 + bx, 16 + squash, 14 + bx, 16 + squash, "C" if not hurt else "l")
    body.dots([(9 + bx, 13 + squash), (18 + bx, 13 + squash), (9 + bx, 19), (18 + bx, 19)], "d")  # rivets
    pic.stamp(body)
    neck = layer(CW, CH)
    neck.rect(12 + hx, 11 + hy, 15 + hx, 11 + hy, "d")
    pic.stamp(neck)
    head = layer(CW, CH)
    head.rect(9 + hx, 3 + hy, 18 + hx, 10 + hy, "m")
    head.rect(9 + hx, 3 + hy, 10 + hx, 10 + hy, "l")
    head.rect(11 + hx, 6 + hy, 19 + hx, 7 + hy, "d")  # visor
    if hurt:
        head.dots([(15 + hx, 5 + hy), (17 + hx, 5 + hy), (16 + hx, 6 + hy), (15 + hx, 7 + hy), (17 + hx, 7 + hy)], "y")
        head.rect(14 + hx, 9 + hy, 18 + hx, 9 + hy, "d")
    else:
        head.rect(15 + hx, 6 + hy, 17 + hx, 7 + hy, "r")
        head.set(17 + hx, 6 + hy, "w")
        head.dots([(14 + hx, 9 + hy), (16 + hx, 9 + hy), (18 + hx, 9 + hy)], "d")  # grille
    head.rect(8 + hx, 6 + hy, 8 + hx, 7 + hy, "d")  # ear bolt
    pic.stamp(head)
    ant = layer(CW, CH)
    bend = 2 if hurt else 0
    ant.line(12 + hx, 2 + hy, 12 + hx - bend, 0 + hy + (1 if hurt else 0), "d")
    pic.stamp(ant)
    bulb = layer(CW, CH)
    bulb.rect(11 + hx - bend, 0 + hy + (1 if hurt else 0) - 1, 12 + hx - bend, 0 + hy + (1 if hurt else 0), "r" if not blink else "o")
    pic.stamp(bulb)
    arm_f = layer(CW, CH)
    if hurt:
        arm_f.line(18 + bx, 13 + squash, 21 + bx, 10 + squash, "m", 2)
        arm_f.rect(21 + bx, 8 + squash, 23 + bx, 9 + squash, "l")
    else:
        arm_f.line(18 + bx, 13 + squash, 20 + bx, 17 + squash, "m", 2)
        arm_f.rect(20 + bx, 18 + squash, 22 + bx, 19 + squash, "l")
        arm_f.set(21 + bx, 19 + squash, None)
    arm_f.set(19 + bx, 15 + squash, "l")  # elbow
    pic.stamp(arm_f)
    fx = layer(CW, CH)
    for x, y, c in sparks:
        fx.set(x, y, c)
    pic.compose(fx)
    return pic


# ---------------------------------------------------------------------------------------------
# Projectiles (centre pivot, pointing along their direction of travel: down and a little to the left).
PROJ_DIR = (-0.6, -1.5)  # world units; the templates of tools/make_arcade_scene.py travel along it


def proj_axis():
    """The unit direction of travel in screen terms (y down)."""
    n = math.hypot(*PROJ_DIR)
    return PROJ_DIR[0] / n, -PROJ_DIR[1] / n


def arrow():
    pic = Canvas(16, 24)
    cx, cy = 7.0, 11.8
    ux, uy = proj_axis()
    px_, py_ = -uy, ux  # perpendicular
    at = lambda t, s=0: (cx + ux * t + px_ * s, cy + uy * t + py_ * s)
    feathers = layer(16, 24)
    for side in (-1, 1):
        feathers.poly([at(-4.5, 0), at(-6.8, side * 2.4), at(-10, side * 2.4), at(-8.8, 0)], "w" if side < 0 else "r")
    pic.stamp(feathers)
    shaft = layer(16, 24)
    a, b = at(-9.4), at(5)
    shaft.line(a[0], a[1], b[0], b[1], "N")
    pic.stamp(shaft)
    head = layer(16, 24)
    head.poly([at(9.4), at(4.8, -2.1), at(5.8, 0), at(4.8, 2.1)], "m")
    tip = at(8.3)
    head.set(tip[0], tip[1], "w")
    pic.stamp(head)
    return pic


def plasma():
    """A glowing bolt: a round hot head at the front, tapering to a tail behind."""
    pic = Canvas(16, 24)
    cx, cy = 7.0, 11.8
    ux, uy = proj_axis()
    head_t, tail_t = 4.6, -10.0

    def bolt(scale, colour, from_t=-99.0):
        lay = layer(16, 24)
        for y in range(24):
            for x in range(16):
                t = (x - cx) * ux + (y - cy) * uy
                d = abs((x - cx) * -uy + (y - cy) * ux)
                if t > head_t:
                    ok = math.hypot(t - head_t, d) <= 3.4 * scale
                elif t >= tail_t:
                    r = 0.5 + (3.4 - 0.5) * ((t - tail_t) / (head_t - tail_t)) ** 1.5
                    ok = d <= r * scale and t >= from_t
                else:
                    ok = False
                if ok:
                    lay.set(x, y, colour)
        return lay

    pic.stamp(bolt(1.0, "g"))
    pic.compose(bolt(0.65, "G", -6.0))
    pic.compose(bolt(0.4, "C", -1.0))
    hx, hy = cx + ux * (head_t + 0.6), cy + uy * (head_t + 0.6)
    pic.dots([(hx, hy), (hx - 1, hy), (hx, hy - 1), (hx - 1, hy - 1)], "w")
    for t, side in ((-9, 2.6), (-6, -3.4), (-11, -1.6)):
        x, y = cx + ux * t - uy * side, cy + uy * t + ux * side
        pic.set(x, y, "C")
    return pic


# ---------------------------------------------------------------------------------------------
# Remains: single parts, centre pivot.
def classic_parts():
    look = ClassicLook()
    pose = Pose(hat=None)
    head = look.head(0, 0, pose)[0]
    hat = ClassicLook.hat(0, 0)
    torso = look.torso((0, 0))
    arm = look.arm([(13, 3), (13, 5), (13, 8)], False, pose)
    leg = look.leg([(13, 3), (13, 5), (13, 6)], False)
    return {"head": head, "hat": hat, "torso": torso, "arm": arm, "leg": leg}


def alien_parts():
    look = AlienLook()
    pose = Pose(hat=None)
    head = Canvas(CW, CH)
    for part in look.head(0, 0, pose):
        head.stamp(part)
    torso = look.torso((0, 0))
    arm = look.arm([(13, 3), (13, 5), (13, 8)], False, pose)
    leg = look.leg([(13, 3), (13, 5), (13, 6)], False)
    return {"head": head, "torso": torso, "arm": arm, "leg": leg}


def dummy_parts():
    """Remains of the dummy: cropped parts of one drawing, with straw spilling out."""
    hair = straw_hair(0)
    face = layer(CW, CH)
    face.ellipse(14, 7, 4.5, 4, "N")
    face.ellipse(14, 7, 4.5, 4, "n", only=lambda x, y: x < 11 or (x < 12 and y > 8))
    face.rect(12, 4, 12, 10, "n")
    face.dots([(14, 5), (16, 5), (15, 6), (14, 7), (16, 7)], "k")
    face.rect(16, 9, 17, 10, "k")
    head = Canvas(CW, CH)
    head.stamp(hair)
    head.stamp(face)
    torso = layer(CW, CH)
    torso.ellipse(13.5, 16, 5.5, 5, "N")
    torso.ellipse(13.5, 16, 5.5, 5, "n", only=lambda x, y: x < 10)
    torso.rect(9, 12, 18, 12, "S")
    torso.dots([(11, 12), (14, 12), (17, 12)], "n")
    torso.ellipse(14.5, 16.5, 3, 3, "w")
    torso.ellipse(14.5, 16.5, 2, 2, "r")
    torso.set(14.5, 16.5, "w")
    straw_tuft(torso, 13, 21, 0, 1)
    arm = layer(CW, CH)
    arm.line(13, 3, 13, 8, "N", 3)
    arm.rect(12, 5, 14, 5, "n")
    straw_tuft(arm, 13, 10, 0, 1)
    straw_tuft(arm, 13, 1, 0, -1)
    leg = layer(CW, CH)
    leg.line(13, 3, 13, 8, "N", 3)
    leg.rect(12, 6, 14, 6, "n")
    straw_tuft(leg, 13, 10, 0, 1)
    return {"head": head, "torso": torso, "arm": arm, "leg": leg}


def robot_parts():
    head = layer(CW, CH)
    head.rect(9, 3, 18, 10, "m")
    head.rect(9, 3, 10, 10, "l")
    head.rect(11, 6, 19, 7, "d")
    head.dots([(15, 5), (17, 5), (16, 6), (15, 7), (17, 7)], "y")
    head.rect(14, 9, 18, 9, "d")
    head.rect(8, 6, 8, 7, "d")
    ant = layer(CW, CH)
    ant.line(12, 2, 10, 1, "d")
    pic_head = Canvas(CW, CH)
    pic_head.stamp(ant)
    pic_head.stamp(head)
    torso = layer(CW, CH)
    torso.rect(8, 12, 17, 21, "m")
    torso.rect(8, 12, 9, 21, "l")
    torso.rect(11, 14, 15, 17, "d")
    torso.dots([(12, 15), (14, 16)], "r")
    torso.dots([(9, 13), (16, 13), (9, 20), (16, 20)], "d")
    torso.dots([(12, 11), (14, 11)], "l")  # torn neck wires
    torso.set(13, 10, "o")
    arm = layer(CW, CH)
    arm.line(13, 3, 13, 8, "m", 2)
    arm.set(13, 5, "l")
    arm.rect(12, 9, 14, 10, "l")
    arm.set(13, 2, "o")
    leg = layer(CW, CH)
    leg.line(13, 3, 13, 8, "l", 3)
    leg.rect(12, 6, 14, 6, "d")
    leg.rect(11, 9, 15, 10, "d")
    leg.rect(12, 9, 15, 9, "m")
    return {"head": pic_head, "torso": torso, "arm": arm, "leg": leg}


def piece(lay, outline=True):
    pic = Canvas(lay.w, lay.h)
    if outline:
        pic.stamp(lay)
    else:
        pic.compose(lay)
    return pic.cropped()


# ---------------------------------------------------------------------------------------------
# Backgrounds: 207x116 (8.6 x 4.8 units), centre pivot. The ground's top edge is row 94.
BW, BH = 207, 116
GROUND = 94


def hills(pic, rng, base, amp, colour, top=None, period=(30, 60), seed_phase=0.0):
    phases = [rng.uniform(0, 6.28) for _ in range(3)]
    for x in range(BW):
        h = base - amp * (0.55 * math.sin(x / period[0] + phases[0] + seed_phase)
                          + 0.35 * math.sin(x / period[1] + phases[1]) + 0.1 * math.sin(x / 7 + phases[2]))
        h = fround(h)
        for y in range(h, GROUND):
            pic.set(x, y, colour)
        if top:
            pic.set(x, h, top)


def bg_classic():
    rng = random.Random(2020)
    pic = Canvas(BW, BH)
    pic.rect(0, 0, BW - 1, BH - 1, "c")
    dither(pic, 34, 58, "c", "C")
    pic.rect(0, 59, BW - 1, GROUND, "C")
    # sun
    pic.ellipse(34, 20, 11, 11, "C")
    pic.ellipse(34, 20, 8, 8, "y")
    pic.ellipse(32, 18, 4, 4, "w")
    for x, y, s in ((80, 14, 5), (150, 24, 6), (190, 10, 4), (118, 40, 3), (12, 44, 3)):
        cloud(pic, x, y, s)
    # a distant town on the horizon
    x = 0
    while x < BW:
        w = rng.randint(6, 13)
        top = rng.randint(54, 68)
        if rng.random() < 0.25:
            top = rng.randint(70, 74)
        pic.rect(x, top, x + w - 1, GROUND, "m")
        if rng.random() < 0.3:
            pic.rect(x + w // 2 - 1, top - 4, x + w // 2, top - 1, "m")  # chimney or spire
        for wy in range(top + 2, 80, 3):
            for wx in range(x + 1, x + w - 1, 3):
                if rng.random() < 0.55:
                    pic.set(wx, wy, "C" if rng.random() < 0.7 else "l")
        x += w + rng.randint(0, 2)
    hills(pic, rng, 78, 5, "g", "G", period=(22, 40))
    hills(pic, rng, 86, 3, "t", "g", period=(12, 25), seed_phase=1.0)
    # fence posts in front of the hills
    for fx in range(3, BW, 11):
        pic.rect(fx, 84, fx + 1, GROUND - 1, "N")
        pic.set(fx, 84, "y")
    pic.rect(0, 86, BW - 1, 86, "N")
    pic.rect(0, 89, BW - 1, 89, "n")
    # the ground: a trodden sandy path on top, dirt and stones below
    pic.rect(0, GROUND, BW - 1, BH - 1, "N")
    pic.rect(0, GROUND, BW - 1, GROUND, "k")
    dither(pic, GROUND + 1, GROUND + 4, "y", "S")
    dither(pic, GROUND + 5, GROUND + 8, "S", "N")
    dither(pic, BH - 7, BH - 1, "N", "n")
    for _ in range(90):
        x, y = rng.randint(0, BW - 1), rng.randint(GROUND + 2, BH - 1)
        pic.set(x, y, "n" if y > GROUND + 4 else "N")
    for _ in range(24):
        x, y = rng.randint(0, BW - 1), rng.randint(GROUND + 7, BH - 3)
        rx = rng.choice((1.5, 2, 2.5, 3))
        pic.ellipse(x, y, rx, rx * 0.7, "l")
        pic.ellipse(x - 0.5, y - 0.5, rx * 0.7, rx * 0.45, "m")
        pic.set(x - 1, y - 1, "w")
    return pic


def cracks(pic, rng, starts, dark="k", glow="o"):
    """Jagged cracks branching out from a few impact points, lit along one edge."""
    for sx, sy, n in starts:
        for branch in range(n):
            x, y = sx, sy
            ang = branch * 6.28 / n + rng.uniform(-0.4, 0.4)
            for step in range(rng.randint(6, 12)):
                ang += rng.uniform(-0.7, 0.7)
                length = rng.uniform(2.5, 5)
                nx, ny = x + math.cos(ang) * length, y + math.sin(ang) * length
                edge = Canvas(pic.w, pic.h)
                edge.line(x, y, nx, ny, glow)
                pic.compose(edge, 1, 1)
                pic.line(x, y, nx, ny, dark)
                x, y = nx, ny
        pic.ellipse(sx, sy, 1.6, 1.6, dark)


DAMAGE_CLASSIC = {"c": "r", "C": "o", "w": "y", "m": "p", "g": "p", "G": "r", "t": "P", "y": "y",
                  "S": "o", "N": "r", "n": "p", "l": "P", "b": "p"}


def bg_alien():
    rng = random.Random(42)
    pic = Canvas(BW, BH)
    pic.rect(0, 0, BW - 1, BH - 1, "P")
    dither(pic, 20, 50, "P", "p")
    dither(pic, 51, 78, "p", "v")
    pic.rect(0, 79, BW - 1, GROUND, "v")
    for _ in range(70):
        x, y = rng.randint(0, BW - 1), rng.randint(0, 60)
        pic.set(x, y, "w" if rng.random() < 0.5 else ("C" if y < 30 else "m"))
    for x, y in ((20, 8), (96, 30), (178, 50)):
        pic.dots([(x, y), (x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)], "w")
    # two moons: a big pale one with craters, a small orange one
    pic.ellipse(150, 30, 15, 15, "m")
    pic.ellipse(150, 30, 15, 15, "l", only=lambda x, y: (x - 157) ** 2 + (y - 24) ** 2 > 330)
    pic.ellipse(150, 30, 15, 15, "w", only=lambda x, y: (x - 146) ** 2 + (y - 26) ** 2 > 150 and x < 147 and y < 27)
    for cx, cy, r in ((144, 33, 3), (155, 24, 2.5), (156, 37, 2), (141, 24, 1.5)):
        pic.ellipse(cx, cy, r, r * 0.8, "l")
        pic.ellipse(cx - 0.5, cy - 0.5, r * 0.6, r * 0.5, "m", only=lambda x, y, cx=cx: x < cx)
    pic.ellipse(98, 20, 6, 6, "o")
    pic.ellipse(98, 20, 6, 6, "r", only=lambda x, y: (x - 101) ** 2 + (y - 17) ** 2 > 30)
    pic.dots([(96, 18), (97, 18)], "y")
    # far mesas and rock spires
    hills(pic, rng, 72, 8, "p", None, period=(18, 33))
    x = 2
    while x < BW:
        w = rng.randint(5, 11)
        top = rng.randint(58, 76)
        lean = rng.choice((-2, -1, 1, 2))
        pic.poly([(x - 1, GROUND), (x + 1 + lean, top + 2), (x + 2 + lean, top), (x + w - 2 + lean, top + 1),
                  (x + w - 1 + lean, top + 3), (x + w + 1, GROUND)], "P")
        pic.line(x + 1 + lean, top + 3, x, GROUND - 6, "p")  # lit edge
        x += w + rng.randint(10, 26)
    hills(pic, rng, 86, 3, "P", "p", period=(10, 21))
    # glowing alien plants
    for px in range(7, BW, 23):
        h = rng.randint(3, 6)
        pic.rect(px, GROUND - h, px, GROUND - 1, "t")
        pic.ellipse(px, GROUND - h - 1, 1.5, 1.2, "G")
    # rocky ground with craters
    pic.rect(0, GROUND, BW - 1, BH - 1, "l")
    pic.rect(0, GROUND, BW - 1, GROUND, "k")
    dither(pic, GROUND + 1, GROUND + 4, "m", "l")
    dither(pic, BH - 8, BH - 1, "l", "d")
    for _ in range(70):
        x, y = rng.randint(0, BW - 1), rng.randint(GROUND + 3, BH - 1)
        pic.set(x, y, "d" if rng.random() < 0.7 else "m")
    for x, y, r in ((18, 104, 6), (70, 109, 8), (122, 101, 4), (160, 108, 7), (196, 100, 3), (100, 113, 3)):
        pic.ellipse(x, y, r, r * 0.45, "m")
        pic.ellipse(x, y + 0.4, r - 1, r * 0.45 - 0.8, "d")
        pic.ellipse(x + 1, y + 0.8, r - 2, max(r * 0.45 - 1.3, 0.6), "P", only=lambda xx, yy, x=x: True)
    return pic


DAMAGE_ALIEN = {"P": "k", "p": "r", "v": "o", "m": "o", "l": "r", "d": "p", "w": "y", "C": "y", "t": "p",
                "G": "y", "o": "y"}


# ---------------------------------------------------------------------------------------------
# Small animated things: a gull for the day scene, a saucer for the alien one.
def gull(frame):
    """A gull seen from below and a little from the side, both wings flapping."""
    pic = Canvas(32, 24)
    bob = (1, 0, -1, 0)[frame]
    # elbow and tip of the left wing; the right one mirrors it
    elbow, tip = (((9, 6), (3, 2)), ((8, 10), (3, 11)), ((9, 14), (5, 19)), ((8, 11), (3, 9)))[frame]
    y0 = 12 + bob
    for side in (-1, 1):
        wing = layer(32, 24)
        sx = 14 if side < 0 else 18
        ex, ey = (elbow[0], elbow[1] + bob) if side < 0 else (31 - elbow[0], elbow[1] + bob)
        tx, ty = (tip[0], tip[1] + bob) if side < 0 else (31 - tip[0], tip[1] + bob)
        wing.poly([(sx, y0 - 1), (ex, ey - 1), (tx, ty), (ex, ey + 1.5), (sx, y0 + 2)], "w")
        wing.path([(sx, y0), (ex, ey), (tx, ty)], "w", 2)
        wing.line(tx, ty, tx + (ex - tx) * 0.35, ty + (ey - ty) * 0.35, "l", 2)  # dark tips
        pic.stamp(wing)
    body = layer(32, 24)
    body.ellipse(15.5, y0 + 0.5, 4, 2.4, "w")
    body.ellipse(15.5, y0 + 1.5, 3, 1.2, "m")
    body.rect(11, y0, 12, y0 + 1, "m")  # tail
    body.ellipse(19.5, y0 - 1.5, 2, 2, "w")  # head
    body.set(20, y0 - 2, "k")
    body.rect(21, y0 - 1, 22, y0 - 1, "y")  # beak
    pic.stamp(body)
    return pic


def ufo(frame):
    pic = Canvas(32, 16)
    dome = layer(32, 16)
    dome.ellipse(16, 7, 6, 5, "C", only=lambda x, y: y <= 7)
    dome.ellipse(14, 4, 1.5, 1.2, "w")
    dome.ellipse(17, 7, 2.2, 2.4, "G", only=lambda x, y: y <= 7)  # the pilot
    dome.dots([(18, 6)], "k")
    pic.stamp(dome)
    disc = layer(32, 16)
    disc.ellipse(15.5, 10, 14.5, 3.2, "m")
    disc.ellipse(15.5, 10, 14.5, 3.2, "l", only=lambda x, y: y >= 11)
    disc.rect(4, 9, 27, 9, "w")
    for i, lx in enumerate((5, 10, 15, 20, 25)):
        lit = (i + frame) % 4 == 0 or (i + frame) % 4 == 2 and i % 2 == 0
        disc.set(lx, 11, "y" if lit else "d")
        disc.set(lx + 1, 11, "o" if lit else "d")
    pic.stamp(disc)
    beam = layer(32, 16)
    beam.rect(13, 14, 18, 14, "G" if frame % 2 == 0 else "g")
    beam.rect(14, 15, 17, 15, "C" if frame % 2 == 0 else "G")
    pic.compose(beam)
    return pic


# ---------------------------------------------------------------------------------------------
# Shared effects.
def spark(frame):
    pic = Canvas(17, 17)
    c = 8
    if frame == 0:
        star = layer(17, 17)
        star.poly([(c, c - 5), (c + 1.5, c - 1.5), (c + 5, c), (c + 1.5, c + 1.5), (c, c + 5), (c - 1.5, c + 1.5),
                   (c - 5, c), (c - 1.5, c - 1.5)], "y")
        star.ellipse(c, c, 1.5, 1.5, "w")
        pic.stamp(star)
    elif frame == 1:
        star = layer(17, 17)
        pts = []
        for i in range(16):
            ang = i * math.pi / 8
            r = 7.8 if i % 2 == 0 else 2.8
            if i % 4 == 2:
                r = 5.2
            pts.append((c + math.cos(ang) * r, c + math.sin(ang) * r))
        star.poly(pts, "o")
        inner = [(c + (x - c) * 0.6, c + (y - c) * 0.6) for x, y in pts]
        star.poly(inner, "y")
        star.ellipse(c, c, 1.8, 1.8, "w")
        pic.stamp(star)
    else:
        for i in range(8):
            ang = i * math.pi / 4 + 0.2
            seg = layer(17, 17)
            r0, r1 = (5, 7.6) if i % 2 == 0 else (4.5, 6.2)
            seg.line(c + math.cos(ang) * r0, c + math.sin(ang) * r0, c + math.cos(ang) * r1, c + math.sin(ang) * r1,
                     "y" if i % 2 == 0 else "o")
            pic.stamp(seg)
        pic.set(c, c, "w")
    return pic


def blood(frame):
    pic = Canvas(17, 17)
    rng = random.Random(7)
    drops = [(rng.uniform(0, 6.28), rng.uniform(0.8, 1.2)) for _ in range(7)]
    splat = layer(17, 17)
    if frame == 0:
        splat.ellipse(8, 8, 3.2, 2.6, "r")
        splat.ellipse(10.5, 6.5, 1.6, 1.6, "r")
        splat.ellipse(5.5, 9.5, 1.4, 1.4, "r")
    elif frame == 1:
        splat.ellipse(8, 8, 2.4, 2, "r")
        for n, (ang, k) in enumerate(drops):
            r = 4.6 * k
            size = 1.3 if n % 2 == 0 else 0.8
            splat.ellipse(8 + math.cos(ang) * r, 8 + math.sin(ang) * r, size, size, "r")
    else:
        for ang, k in drops:
            r = 5.2 * k
            splat.ellipse(8 + math.cos(ang) * r, 8 + math.sin(ang) * r + 1, 1.0, 1.0, "r")
    for (x, y), ch in list(splat.px.items()):
        if (x + 1, y + 1) not in splat.px and (x - 1, y - 1) in splat.px:
            splat.px[(x, y)] = "p"
    pic.stamp(splat)
    if frame == 0:
        pic.dots([(6, 7), (7, 6), (10, 6)], "o")
    return pic


def shadow():
    pic = Canvas(20, 4)
    pic.ellipse(9.5, 1.5, 10, 2, "Z")
    pic.ellipse(9.5, 1.5, 7, 1.5, "z")
    return pic


# ---------------------------------------------------------------------------------------------
# HUD pictures.
def heart():
    pic = Canvas(12, 12)
    h = layer(12, 12)
    h.ellipse(2.8, 3.6, 2.6, 2.6, "r")
    h.ellipse(8.2, 3.6, 2.6, 2.6, "r")
    h.poly([(0.6, 4), (10.4, 4), (5.5, 10.4)], "r")
    h.set(5, 10, "r")
    h.set(6, 10, "r")
    h.dots([(3, 2), (2, 3), (2, 4)], "w")
    h.dots([(7, 8), (8, 7), (9, 6), (6, 9)], "p")
    pic.stamp(h)
    return pic


def go_banner():
    pic = Canvas(64, 24)
    ribbon = layer(64, 24)
    ribbon.poly([(0, 5), (63, 5), (59, 11.5), (63, 18), (0, 18), (4, 11.5)], "r")
    ribbon.rect(2, 6, 61, 6, "o")
    ribbon.rect(2, 17, 61, 17, "p")
    pic.stamp(ribbon)
    width = text_width("GO!", 4, 2)
    x0 = (64 - width) // 2
    shade = lambda gy: "w" if gy < 12 else "m"
    layers, _ = glyph_layer(64, 24, "GO!", x0, 1, 4, 3, shade, gap=2)
    bold_text(pic, layers, 1, "p", 1)
    return pic


def icon_base():
    base = layer(16, 16)
    base.ellipse(7.5, 7.5, 7.5, 7.5, "q")
    return base


def arrow_icon(left):
    pic = Canvas(16, 16)
    pic.compose(icon_base())
    a = layer(16, 16)
    a.poly([(11.5, 5.5), (7.5, 5.5), (7.5, 2.5), (2.2, 7.5), (7.5, 12.5), (7.5, 9.5), (11.5, 9.5)], "w")
    a.rect(8, 9, 11, 9, "m")
    a.dots([(7, 11), (6, 10), (5, 9)], "m")
    pic.stamp(a)
    return pic.mirrored() if not left else pic


def fist_icon():
    """A clenched fist seen from the front, knuckles up."""
    pic = Canvas(16, 16)
    pic.compose(icon_base())
    f = layer(16, 16)
    f.rect(4, 4, 11, 8, "s")
    for fx in (4, 6, 8, 10):
        f.set(fx, 4, None if fx == 4 else "s")
        f.set(fx + 1, 4, "w" if fx < 10 else "s")  # knuckle shine
    f.set(4, 4, None)
    for fx in (6, 8, 10):
        f.rect(fx, 5, fx, 8, "S")  # gaps between the fingers
    f.rect(3, 7, 3, 11, "s")  # the side of the hand
    f.rect(4, 9, 10, 10, "s")  # thumb folded across
    f.rect(4, 9, 9, 9, "S")
    f.set(11, 10, "S")
    f.rect(4, 11, 11, 11, "S")
    f.rect(11, 9, 11, 10, "s")
    f.rect(5, 12, 10, 13, "r")  # sleeve cuff
    f.rect(5, 13, 10, 13, "p")
    pic.stamp(f)
    return pic


def skip_tag():
    pic = Canvas(40, 14)
    tag = layer(40, 14)
    tag.poly([(1, 1), (32, 1), (38.6, 6.5), (32, 12), (1, 12)], "y")
    tag.rect(1, 11, 32, 12, "o")
    tag.rect(1, 1, 32, 1, "w")
    pic.stamp(tag)
    word, x = glyph_layer(40, 14, "SKIP", 4, 3, 1, 1, "k")
    arrows, _ = glyph_layer(40, 14, ">", x + 1, 3, 1, 1, "k")
    for letter in word + arrows:
        pic.compose(letter)  # flat letters, no outline
    return pic


def panel():
    pic = Canvas(64, 40)
    p = layer(64, 40)
    p.rect(1, 1, 62, 38, "Q")
    p.rect(1, 1, 62, 2, "l")
    p.rect(1, 37, 62, 38, "d")
    p.rect(1, 1, 2, 38, "l")
    p.rect(61, 1, 62, 38, "d")
    p.rect(3, 3, 60, 3, "q")
    for x, y in ((4, 4), (59, 4), (4, 35), (59, 35)):
        p.set(x, y, "m")
    pic.stamp(p)
    return pic


def logo():
    pic = Canvas(120, 32)
    sunset = lambda gy: "y" if gy < 6 else ("o" if gy < 14 else "r")
    cool = lambda gy: "C" if gy < 8 else "c"
    total = text_width("HARVOK", 2) + 5 + text_width("2020", 2)
    x0 = (120 - total) // 2
    y0 = 4
    big, x = glyph_layer(120, 32, "HARVOK", x0, y0, 2, 3, sunset)
    small, _ = glyph_layer(120, 32, "2020", x + 4, y0, 2, 3, cool)
    bold_text(pic, big + small, 2, "p", 2)
    # a speed line underneath
    line = layer(120, 32)
    line.rect(x0 + 2, 30, x0 + total - 3, 30, "w")
    line.rect(x0 + total - 12, 30, x0 + total - 3, 30, "y")
    pic.stamp(line)
    return pic


def classic_sheet():
    sprites = {}
    for suffix, pose in character_frames(ClassicLook()):
        sprites["player_" + suffix] = sprite(ClassicLook().draw(pose), BOTTOM)
    sprites["target_idle_0"] = sprite(dummy(), BOTTOM)
    sprites["target_idle_1"] = sprite(dummy(sway=-1, droop=1), BOTTOM)
    sprites["target_hit_0"] = sprite(dummy(lean=-1, hurt=True, straw=[(21, 4), (23, 7), (24, 2), (20, 1)]), BOTTOM)
    sprites["target_hit_1"] = sprite(dummy(lean=-2, hurt=True,
                                           straw=[(23, 1), (26, 5), (22, 0), (25, 9), (19, 0), (26, 12)]), BOTTOM)
    sprites["arrow"] = sprite(arrow(), CENTRE)
    for name, lay in classic_parts().items():
        sprites["rag_player_" + name] = sprite(piece(lay), CENTRE)
    for name, lay in dummy_parts().items():
        sprites["rag_target_" + name] = sprite(piece(lay) if name != "head" else lay.cropped(), CENTRE)
    day = bg_classic()
    sprites["bg_classic_01"] = sprite(day, CENTRE)
    hurt = day.swap(DAMAGE_CLASSIC)
    cracks(hurt, random.Random(5), [(40, 30, 4), (160, 60, 3), (110, 15, 2), (20, 80, 2), (185, 100, 2)])
    sprites["bg_classic_02"] = sprite(hurt, CENTRE)
    for i in range(4):
        sprites["animbg_classic_%d" % i] = sprite(gull(i), CENTRE)
    return sprites


def alien_sheet():
    sprites = {}
    for suffix, pose in character_frames(AlienLook(), hat=False):
        sprites["alien_" + suffix] = sprite(AlienLook().draw(pose), BOTTOM)
    sprites["robot_idle_0"] = sprite(robot(), BOTTOM)
    sprites["robot_idle_1"] = sprite(robot(squash=1, blink=True), BOTTOM)
    sprites["robot_hit_0"] = sprite(robot(lean=-1, hurt=True, sparks=[(22, 4, "y"), (24, 6, "w"), (21, 1, "o")]),
                                    BOTTOM)
    sprites["robot_hit_1"] = sprite(robot(lean=-2, squash=1, hurt=True, blink=True,
                                          sparks=[(23, 2, "w"), (25, 8, "y"), (20, 0, "y"), (26, 4, "o")]), BOTTOM)
    sprites["plasma"] = sprite(plasma(), CENTRE)
    for name, lay in alien_parts().items():
        sprites["rag_alien_" + name] = sprite(piece(lay) if name != "head" else lay.cropped(), CENTRE)
    for name, lay in robot_parts().items():
        sprites["rag_robot_" + name] = sprite(piece(lay) if name != "head" else lay.cropped(), CENTRE)
    night = bg_alien()
    sprites["bg_alien_01"] = sprite(night, CENTRE)
    hurt = night.swap(DAMAGE_ALIEN)
    cracks(hurt, random.Random(9), [(50, 40, 4), (170, 70, 3), (100, 12, 2), (15, 90, 2), (140, 104, 2)],
           glow="y")
    sprites["bg_alien_02"] = sprite(hurt, CENTRE)
    for i in range(4):
        sprites["ufo_%d" % i] = sprite(ufo(i), CENTRE)
    return sprites


def shared_sheet():
    sprites = {}
    for i in range(3):
        sprites["hit_spark_%d" % i] = sprite(spark(i), CENTRE)
    for i in range(3):
        sprites["blood_%d" % i] = sprite(blood(i), CENTRE)
    sprites["ground_shadow"] = sprite(shadow(), CENTRE)
    one = Canvas(1, 1)
    one.set(0, 0, "W")
    sprites["pixel"] = sprite(one, CENTRE)
    return sprites


def hud_sheet():
    return {
        "ui_life": sprite(heart(), CENTRE),
        "ui_start": sprite(go_banner(), CENTRE),
        "ui_button": sprite(button_face(48, 16), CENTRE),
        "ui_button_pressed": sprite(button_face(48, 16, True), CENTRE),
        "ui_arrow_left": sprite(arrow_icon(True), CENTRE),
        "ui_arrow_right": sprite(arrow_icon(False), CENTRE),
        "ui_fist": sprite(fist_icon(), CENTRE),
        "ui_skip": sprite(skip_tag(), CENTRE),
        "ui_panel": sprite(panel(), CENTRE),
        "logo_harvok": sprite(logo(), CENTRE),
    }


def assets():
    sheets = {
        "sprites/arcade_classic.json": classic_sheet(),
        "sprites/arcade_alien.json": alien_sheet(),
        "sprites/arcade_shared.json": shared_sheet(),
        "sprites/hud.json": hud_sheet(),
    }
    return {path: sheet(path, sprites) for path, sprites in sheets.items()}


if __name__ == "__main__":
    generate.run(sys.modules[__name__])
