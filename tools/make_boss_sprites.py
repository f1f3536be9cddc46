#!/usr/bin/env python3
"""Draws the bonus game's bosses (assets/sprites/bosses.json) and their animation state machines
(assets/animations/Boss01.json, BossShield.json, BossSparks.json, Boss01Burst.json, Boss02.json,
Boss02Blood.json, Boss03.json, UFOBlast.json, BossDeath.json), and the two verdict pictures of the
ending panel.

The brute and its shield are drawn in white and light greys with a dark outline: the game tints
them (gold, white or yellow by difficulty, red when hit; the shield cycles through six colours),
so their colour comes from the code. The blob, the saucer and the pursuer keep their own colours.
Run it after editing, and commit its output.
"""
import math
import random
import sys

from assetlib import generate
from assetlib.animation import controller, frames, state
from assetlib.pixelart import Canvas, layer
from assetlib.spritesheet import CENTRE, sheet, sprite

# Translucent glows and the shield's film.
GLOW = {
    "x": "#ffffff40",  # the shield's film
    "X": "#ffffffa0",  # the shield's bright rim
    "A": "#a6eef088",  # pale cyan glow
    "Y": "#f7d77488",  # gold glow
    "h": "#a9b7c9aa",  # light smoke
    "H": "#6b769477",  # thin dark smoke
    "e": "#b8364acc",  # blood, wet
    "R": "#ff4a3ddd",  # the swoop mark's ring
    "u": "#ff4a3d55",  # and its glow
}


def flag(name, kind="bool"):
    p = {"name": name, "type": kind}
    if kind == "bool":
        p["default"] = False
    return p


def cond(parameter, equals=True):
    return {"parameter": parameter, "equals": equals}


def burst_star(pic, c, r_in, r_out, n, colour, turn=0.0):
    """A spiky star of n points around the centre c."""
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = turn + i * math.pi / n
        pts.append((c[0] + math.cos(a) * r, c[1] + math.sin(a) * r))
    pic.poly(pts, colour)


# ---------------------------------------------------------------------------------------------
# Boss01: a horned brute hovering on little wings. Canvas 44x46, centre pivot; pixel indices, y down.
BW, BH = 44, 46


def brute_wing(frame):
    """The right wing (mirrored for the left): up, level, down, level."""
    lay = layer(BW, BH)
    tip = [(42, 6), (43, 13), (41, 20), (43, 13)][frame]
    lay.poly([(31, 16), tip, (40, tip[1] + 6), (36, 22), (32, 23)], "l")
    lay.line(31, 17, tip[0] - 1, tip[1] + 1, "m")
    return lay


def brute_horns(dy):
    lay = layer(BW, BH)
    for side in (-1, 1):
        x = 22 + side * 7
        lay.poly([(x - side * 2, 9 + dy), (x + side * 5, 1 + dy), (x + side * 4, 5 + dy), (x + side * 3, 10 + dy)],
                 "m")
        lay.set(x + side * 5, 1 + dy, "w")
    return lay


def brute_body(dy, face):
    lay = layer(BW, BH)
    lay.ellipse(22, 25 + dy, 11, 10, "W")             # the barrel chest
    lay.ellipse(22, 13 + dy, 7.5, 6.5, "W")           # the head
    for (x, y) in list(lay.px):                        # shade the lower right
        if (x - 22) * 0.4 + (y - 25 - dy) > 6.5:
            lay.set(x, y, "m")
    lay.rect(16, 22 + dy, 28, 22 + dy, "m")            # pecs
    lay.set(22, 23 + dy, "m")
    lay.rect(20, 27 + dy, 24, 27 + dy, "m")            # belly lines
    lay.rect(20, 30 + dy, 24, 30 + dy, "m")
    if face == "hurt":
        for ex in (18, 25):
            lay.dots([(ex, 11 + dy), (ex + 2, 11 + dy), (ex + 1, 12 + dy), (ex, 13 + dy), (ex + 2, 13 + dy)], "k")
        lay.rect(19, 17 + dy, 25, 18 + dy, "k")
        lay.dots([(20, 17 + dy), (24, 17 + dy)], "W")
    else:
        lay.line(17, 10 + dy, 20, 12 + dy, "k")         # the frowning brow
        lay.line(27, 10 + dy, 24, 12 + dy, "k")
        lay.rect(18, 12 + dy, 20, 13 + dy, "r")
        lay.rect(24, 12 + dy, 26, 13 + dy, "r")
        lay.dots([(19, 12 + dy), (25, 12 + dy)], "y")
        if face == "roar":
            lay.rect(18, 16 + dy, 26, 19 + dy, "k")
            lay.dots([(18, 16 + dy), (20, 16 + dy), (24, 16 + dy), (26, 16 + dy)], "W")
            lay.rect(20, 19 + dy, 24, 19 + dy, "r")
        else:
            lay.rect(18, 17 + dy, 26, 17 + dy, "k")
            lay.dots([(19, 16 + dy), (25, 16 + dy)], "W")  # tusks
    return lay


def brute_arm(dy, pose, left):
    """One arm: hanging fists, raised over the head, thrust down, or flung out when hit."""
    lay = layer(BW, BH)
    shoulder = (32, 20 + dy)
    elbow, fist = {"down": ((36, 27), (35, 33)), "up": ((37, 13), (31, 6)), "throw": ((35, 28), (29, 35)),
                   "hit": ((39, 16), (42, 10))}[pose]
    elbow, fist = (elbow[0], elbow[1] + dy), (fist[0], fist[1] + dy)
    lay.path([shoulder, elbow], "W", 3)
    lay.path([elbow, fist], "W", 3)
    lay.ellipse(fist[0], fist[1], 2.6, 2.4, "W")
    lay.set(fist[0] + 1, fist[1] + 1, "m")
    lay.ellipse(elbow[0], elbow[1], 1, 1, "m")
    return lay.mirrored() if left else lay


def brute_legs(dy, stride):
    lay = layer(BW, BH)
    for side in (-1, 1):
        x = 22 + side * 5
        foot = (x + side * (1 + stride * side), 42 + dy)
        lay.path([(x, 33 + dy), foot], "m", 3)
        lay.rect(foot[0] - 2, foot[1] + 1, foot[0] + 2, foot[1] + 2, "l")  # hooves
    return lay


def brute(frame=0, pose="down", face="normal", dy=0, orb=None, jolt=0):
    pic = Canvas(BW, BH)
    wing = brute_wing(frame % 4)
    pic.stamp(wing.mirrored())
    pic.stamp(wing)
    pic.stamp(brute_legs(dy, (0, 1, 0, -1)[frame % 4]))
    pic.stamp(brute_horns(dy))
    pic.stamp(brute_body(dy, face))
    for left in (True, False):
        pic.stamp(brute_arm(dy, pose, left))
    if orb:
        x, y, r = orb
        ball = layer(BW, BH)
        ball.ellipse(x, y + dy, r, r, "G")
        ball.set(x - 1, y + dy - 1, "W")
        pic.stamp(ball, "g")
    if jolt:
        pic = pic.shifted(jolt, 0)
    return pic


def boss01_frames():
    sprites = {}
    for i in range(4):
        sprites["boss01_run_%d" % i] = brute(i, dy=(0, 1, 0, -1)[i] + 1)
    sprites["boss01_load_0"] = brute(0, "up", "roar", dy=1, orb=(22, 4, 2))
    sprites["boss01_load_1"] = brute(2, "up", "roar", dy=0, orb=(22, 3, 3))
    sprites["boss01_attack_0"] = brute(1, "throw", "roar", dy=1, orb=(22, 39, 2.5))
    sprites["boss01_attack_1"] = brute(3, "throw", "normal", dy=1)
    sprites["boss01_hit_0"] = brute(1, "hit", "hurt", dy=0, jolt=-1)
    sprites["boss01_hit_1"] = brute(3, "hit", "hurt", dy=1, jolt=1)
    return sprites


def shield(frame):
    """A light bubble round the brute: a thin film, a bright rim and a gleam that slides round."""
    size = 60
    c = (size - 1) / 2
    pic = Canvas(size, size)
    pic.ellipse(c, c, 29, 29, "x")
    pic.ellipse(c, c, 29, 29, "X", only=lambda x, y: ((x - c) / 29) ** 2 + ((y - c) / 29) ** 2 > 0.8)
    pic.ellipse(c, c, 29, 29, "W", only=lambda x, y: ((x - c) / 29) ** 2 + ((y - c) / 29) ** 2 > 0.93)
    for i in range(3):
        a = -2.3 + frame * 0.35 + i * 0.12
        pic.ellipse(c + math.cos(a) * 22, c + math.sin(a) * 22, 1.6 - i * 0.4, 1.6 - i * 0.4, "W")
    a = 0.8 + frame * 0.35
    pic.ellipse(c + math.cos(a) * 23, c + math.sin(a) * 23, 1, 1, "W")
    return pic


def sparks(frame):
    """The hit sparks: a white flash, then shards flying out and fading."""
    size = 33
    c = (size // 2, size // 2)
    pic = Canvas(size, size)
    rng = random.Random(11)
    rays = [(i * math.pi / 5 + rng.uniform(-0.2, 0.2), rng.uniform(0.8, 1.2)) for i in range(10)]
    if frame == 0:
        star = layer(size, size)
        burst_star(star, c, 3, 9, 5, "W")
        star.ellipse(c[0], c[1], 3, 3, "y")
        pic.stamp(star, "o")
    else:
        reach = [0, 9, 13, 15][frame]
        for i, (a, k) in enumerate(rays):
            x0, y0 = c[0] + math.cos(a) * (reach - 5) * k, c[1] + math.sin(a) * (reach - 5) * k
            x1, y1 = c[0] + math.cos(a) * reach * k, c[1] + math.sin(a) * reach * k
            if frame < 3:
                pic.line(x0, y0, x1, y1, "y" if i % 2 else "W")
            else:
                pic.set(x1, y1, "o" if i % 2 else "y")
    return pic


def death_burst(frame):
    """The brute's end: a blinding ball, a ring of fire, smoke and embers."""
    size = 64
    c = (size // 2, size // 2)
    pic = Canvas(size, size)
    rng = random.Random(5)
    if frame == 0:
        core = layer(size, size)
        core.ellipse(c[0], c[1], 10, 10, "W")
        pic.stamp(core, "y")
    elif frame == 1:
        fire = layer(size, size)
        burst_star(fire, c, 14, 24, 8, "o", 0.2)
        fire.ellipse(c[0], c[1], 13, 13, "y")
        fire.ellipse(c[0], c[1], 7, 7, "W")
        pic.stamp(fire, "r")
    elif frame == 2:
        ring = layer(size, size)
        ring.ellipse(c[0], c[1], 26, 26, "o")
        ring.ellipse(c[0], c[1], 21, 21, "y")
        ring.ellipse(c[0], c[1], 16, 16, None)
        pic.stamp(ring, "r")
        for i in range(6):
            a = i * math.pi / 3 + 0.4
            pic.ellipse(c[0] + math.cos(a) * 9, c[1] + math.sin(a) * 9, 3.5, 3.5, "h")
    else:
        fade = frame - 3
        for i in range(8):
            a = i * math.pi / 4 + rng.uniform(-0.3, 0.3)
            r = 18 + 6 * fade
            pic.ellipse(c[0] + math.cos(a) * r, c[1] + math.sin(a) * r - 3 * fade, 4 - fade * 1.5, 4 - fade * 1.5,
                        "h" if fade == 0 else "H")
            pic.set(c[0] + math.cos(a) * (r + 6), c[1] + math.sin(a) * (r + 6), "o" if i % 2 else "y")
    return pic


# ---------------------------------------------------------------------------------------------
# Boss02: a big round blob with one eye, horns and a mouthful of teeth. Canvas 36x36, centre pivot.
OW = 36


def blob_body(squash, face):
    pic = Canvas(OW, OW)
    c = (OW - 1) / 2
    rx, ry = 15 + squash, 15 - squash
    cy = c + squash
    horns = layer(OW, OW)
    horns.poly([(9, cy - ry + 5), (6, cy - ry - 2), (13, cy - ry + 2)], "y")
    horns.poly([(26, cy - ry + 5), (29, cy - ry - 2), (22, cy - ry + 2)], "y")
    pic.stamp(horns)
    body = layer(OW, OW)
    body.ellipse(c, cy, rx, ry, "v")
    body.ellipse(c - 3, cy - 3, rx - 5, ry - 5, "v", only=None)
    for (x, y) in list(body.px):
        d = ((x - c + 4) / rx) ** 2 + ((y - cy + 4) / ry) ** 2
        if d < 0.18:
            body.set(x, y, "W" if d < 0.03 else body.get(x, y))
        if (x - c) * 0.5 + (y - cy) > ry * 0.55:
            body.set(x, y, "p")
    body.dots([(9, int(cy) - 6), (10, int(cy) - 7), (8, int(cy) - 4)], "w")  # gloss
    body.ellipse(25, cy + 5, 1.5, 1.2, "p")                                 # spots
    body.ellipse(10, cy + 6, 1.2, 1, "p")
    ey = cy - 4
    if face == "hurt":
        body.ellipse(c, ey, 5, 4.5, "w")
        for d in range(-2, 3):
            body.set(c + d, ey + d, "k")
            body.set(c + d, ey - d, "k")
        body.rect(int(c) - 5, int(cy) + 5, int(c) + 5, int(cy) + 7, "k")
        body.rect(int(c) - 1, int(cy) + 7, int(c) + 1, int(cy) + 8, "r")      # the tongue out
    else:
        look = {"open": 0, "left": -1, "right": 1, "blink": 0}[face]
        if face == "blink":
            body.ellipse(c, ey, 5, 4.5, "p")
            body.rect(int(c) - 4, int(ey) + 1, int(c) + 4, int(ey) + 1, "k")
        else:
            body.ellipse(c, ey, 5, 4.5, "w")
            body.ellipse(c + look * 1.5, ey + 0.5, 2.2, 2.2, "r")
            body.rect(int(c + look * 1.5), int(ey), int(c + look * 1.5) + 1, int(ey) + 1, "k")
            body.set(int(c + look * 1.5) - 1, int(ey) - 1, "W")
        mouth_y = int(cy) + 5
        body.rect(int(c) - 7, mouth_y, int(c) + 7, mouth_y + 2, "k")
        for x in range(int(c) - 6, int(c) + 7, 3):
            body.set(x, mouth_y, "W")
            body.set(x + 1, mouth_y + 2, "W")
    pic.stamp(body)
    return pic


def boss02_frames():
    sprites = {}
    for i, (squash, face) in enumerate([(0, "open"), (1, "left"), (0, "open"), (-1, "right"), (0, "blink")]):
        sprites["boss02_bounce_%d" % i] = blob_body(squash, face)
    sprites["boss02_hit_0"] = blob_body(2, "hurt")
    sprites["boss02_hit_1"] = blob_body(3, "hurt")
    return sprites


def blob_blood(frame):
    """Purple-red goo flung out of the blob where it was struck."""
    size = 40
    c = (size // 2, size // 2)
    pic = Canvas(size, size)
    rng = random.Random(3)
    drops = [(i * 2 * math.pi / 9 + rng.uniform(-0.3, 0.3), rng.uniform(0.7, 1.2)) for i in range(9)]
    r = [6, 11, 15, 18][frame]
    if frame == 0:
        splat = layer(size, size)
        burst_star(splat, c, 4, 8, 6, "r")
        pic.stamp(splat, "p")
    for i, (a, k) in enumerate(drops):
        d = layer(size, size)
        s = max(0.8, (2.4 - frame * 0.5) * k)
        x, y = c[0] + math.cos(a) * r * k, c[1] + math.sin(a) * r * k + frame * frame * 0.6
        d.ellipse(x, y, s, s, "e" if frame == 3 else ("r" if i % 2 else "v"))
        pic.stamp(d, None if frame == 3 else "p")
    return pic


# ---------------------------------------------------------------------------------------------
# Boss03: a flying saucer with a glass dome and a green pilot. Canvas 58x32, centre pivot.
UW, UH = 58, 32


def saucer(lights, damaged=0):
    pic = Canvas(UW, UH)
    dome = layer(UW, UH)
    dome.ellipse(29, 12, 10, 9, "C", only=lambda x, y: y <= 14)
    dome.ellipse(29, 9, 4, 3.5, "g")                                  # the pilot
    dome.dots([(27, 9), (31, 9)], "k")
    dome.dots([(27, 8), (31, 8)], "W")
    dome.line(26, 6, 24, 3, "g")
    dome.line(32, 6, 34, 3, "g")
    dome.dots([(24, 3), (34, 3)], "G")
    dome.dots([(23, 8), (24, 6), (25, 5)], "W")                        # the glint on the glass
    if damaged:
        dome.line(32, 6, 36, 11, "k")
        dome.line(34, 8, 37, 7, "k")
    pic.stamp(dome)
    hull = layer(UW, UH)
    hull.ellipse(29, 18, 27, 6, "m")
    hull.ellipse(29, 16.5, 24, 3.5, "w", only=lambda x, y: y <= 16)
    hull.rect(4, 18, 54, 18, "l")                                      # the rim's seam
    hull.ellipse(29, 23, 12, 3, "l", only=lambda x, y: y >= 22)        # the belly
    hull.ellipse(29, 25, 5, 1.5, "C" if not damaged else "d")          # the tractor lens
    for i in range(7):
        x = 8 + i * 7
        on = (i + lights) % 3 == 0
        hull.rect(x, 19, x + 1, 20, ("y" if i % 2 else "r") if on else "d")
        if on:
            hull.set(x, 19, "W")
    if damaged:
        hull.dots([(14, 16), (15, 17), (16, 16), (40, 20), (41, 19)], "k")
        hull.dots([(13, 15), (42, 18)], "d")
    pic.stamp(hull)
    if damaged:
        for x, y, col in [(13, 13, "h"), (12, 12, "H"), (14, 11, "h"), (41, 16, "o"), (43, 15, "y"), (11, 10, "H")]:
            pic.set(x + (damaged - 1), y - (damaged - 1), col)
    return pic


def ufo_blast(frame):
    """A fiery blast: flash, fireball, ring, smoke, last embers."""
    size = 40
    c = (size // 2, size // 2)
    pic = Canvas(size, size)
    rng = random.Random(17)
    if frame == 0:
        f = layer(size, size)
        f.ellipse(c[0], c[1], 5, 5, "W")
        pic.stamp(f, "y")
    elif frame == 1:
        f = layer(size, size)
        burst_star(f, c, 8, 14, 7, "o", 0.3)
        f.ellipse(c[0], c[1], 8, 8, "y")
        f.ellipse(c[0] - 1, c[1] - 1, 4, 4, "W")
        pic.stamp(f, "r")
    elif frame == 2:
        f = layer(size, size)
        f.ellipse(c[0], c[1], 15, 15, "o")
        f.ellipse(c[0], c[1] - 1, 11, 11, "y")
        f.ellipse(c[0], c[1] - 2, 6, 6, "h")
        pic.stamp(f, "r")
    elif frame == 3:
        for i in range(7):
            a = i * 2 * math.pi / 7 + rng.uniform(-0.3, 0.3)
            pic.ellipse(c[0] + math.cos(a) * 10, c[1] + math.sin(a) * 10 - 2, 4, 4, "h")
        pic.ellipse(c[0], c[1] - 2, 5, 5, "H")
        for i in range(5):
            a = i * 2 * math.pi / 5
            pic.set(c[0] + math.cos(a) * 16, c[1] + math.sin(a) * 16, "o")
    else:
        for i in range(6):
            a = i * 2 * math.pi / 6 + 0.5
            pic.ellipse(c[0] + math.cos(a) * 13, c[1] + math.sin(a) * 13 - 5, 2, 2, "H")
            pic.set(c[0] + math.cos(a) * 18, c[1] + math.sin(a) * 18 - 2, "y")
    return pic


def wreck():
    """The saucer crashed and split, smoking. Canvas 58x24, centre pivot."""
    pic = Canvas(UW, 24)
    hull = layer(UW, 24)
    hull.poly([(3, 20), (8, 13), (26, 11), (28, 21)], "l")
    hull.poly([(31, 21), (33, 10), (50, 12), (56, 21)], "l")
    hull.rect(8, 14, 25, 15, "m")
    hull.rect(34, 13, 49, 14, "m")
    hull.rect(2, 21, 56, 22, "d")
    hull.dots([(10, 17), (17, 16), (40, 17), (47, 18)], "d")
    hull.dots([(12, 18), (44, 16)], "r")
    hull.poly([(18, 11), (22, 5), (27, 6), (27, 11)], "t")             # the broken dome
    hull.dots([(23, 7), (24, 6)], "C")
    pic.stamp(hull)
    for x, y, c in [(29, 8, "h"), (30, 5, "h"), (28, 3, "H"), (31, 1, "H"), (14, 9, "h"), (13, 6, "H"),
                    (45, 8, "h"), (46, 5, "H"), (29, 11, "o"), (30, 10, "y")]:
        pic.set(x, y, c)
    return pic


def ground_shadow(w, h):
    """A soft dark oval on the pavement: a lighter rim round a darker core."""
    pic = Canvas(w, h)
    c = ((w - 1) / 2, (h - 1) / 2)
    pic.ellipse(c[0], c[1], w / 2, h / 2, "q")
    pic.ellipse(c[0], c[1], w / 2 - 3, h / 2 - 1.5, "z")
    return pic


def swoop_mark():
    """Where the saucer's swoop comes down: a red ring on the pavement, as wide as the saucer, over
    its dark shadow, with arrows on both ends pointing in. Canvas 52x10."""
    w, h = 52, 10
    pic = Canvas(w, h)
    c = ((w - 1) / 2, (h - 1) / 2)
    pic.ellipse(c[0], c[1], 25, 4.5, "u")
    pic.ellipse(c[0], c[1], 23, 3.6, "R")
    pic.ellipse(c[0], c[1], 21, 2.6, "q")
    pic.ellipse(c[0], c[1], 8, 1.2, "R")
    for x0, step in ((1, 1), (w - 2, -1)):
        for i in range(3):
            pic.set(x0 + step * i, c[1] - i, "W")
            pic.set(x0 + step * i, c[1] + i, "W")
    return pic


# ---------------------------------------------------------------------------------------------
# BossDeath: a hooded reaper on a tattered robe, with a scythe. Canvas 34x40, centre pivot.
DW, DH = 34, 40


def reaper(frame):
    pic = Canvas(DW, DH)
    dy = (0, -1, 0, 1)[frame]
    sway = (0, 1, 0, -1)[frame]
    scythe = layer(DW, DH)
    scythe.line(27, 4 + dy, 22, 36 + dy, "N")
    scythe.poly([(27, 3 + dy), (17, 1 + dy), (8, 5 + dy), (16, 3 + dy), (26, 6 + dy)], "m")
    scythe.line(10, 5 + dy, 17, 2 + dy, "w")
    pic.stamp(scythe)
    robe = layer(DW, DH)
    hem = [(8 + sway, 36 + dy), (10, 33 + dy), (12 + sway, 38 + dy), (15, 34 + dy), (17 + sway, 39 + dy),
           (20, 34 + dy), (22 + sway, 38 + dy), (24, 33 + dy), (26 + sway, 36 + dy)]
    robe.poly([(16, 5 + dy), (22, 8 + dy), (24, 16 + dy), (27, 30 + dy)] + hem[::-1] + [(7, 30 + dy), (10, 16 + dy),
                                                                                          (12, 8 + dy)], "p")
    robe.line(17, 13 + dy, 18, 33 + dy, "P")
    robe.line(12, 18 + dy, 10, 32 + dy, "P")
    robe.line(22, 9 + dy, 25, 28 + dy, "v")                            # the robe's lit edge
    robe.line(16, 6 + dy, 21, 8 + dy, "v")
    robe.ellipse(17, 13 + dy, 5, 5.5, "k")                             # the hood's dark
    robe.dots([(15, 13 + dy), (19, 13 + dy)], "r")                     # the eyes in it
    robe.dots([(15, 12 + dy), (19, 12 + dy)], "o")
    robe.dots([(16, 16 + dy), (18, 16 + dy), (17, 17 + dy)], "m")      # a glimpse of teeth
    robe.path([(21, 19 + dy), (24, 22 + dy)], "v", 2)                  # the arm to the scythe
    robe.rect(24, 21 + dy, 25, 23 + dy, "w")                           # bony fingers
    pic.stamp(robe)
    return pic


# ---------------------------------------------------------------------------------------------
# The ending panel's verdicts: two mugs raised in a toast, or the reaper come for Harvok.
def toast():
    """Two frothy mugs clinking, with the froth splashing up between them. Canvas 36x30."""
    w, h = 36, 30
    pic = Canvas(w, h)
    for left in (True, False):
        mug = layer(w, h)
        mug.poly([(4, 12), (14, 9), (17, 25), (7, 28)], "y")
        mug.poly([(4, 12), (6, 11.5), (9, 27.5), (7, 28)], "o")
        mug.line(12, 12, 14, 22, "w")                                  # shine on the glass
        mug.path([(2, 15), (0, 17), (1, 22), (4, 23)], "m", 2)           # the handle
        mug.ellipse(9, 10.5, 5.5, 2.5, "w")                            # froth
        mug.ellipse(12, 8.5, 3, 2, "w")
        pic.stamp(mug.mirrored() if not left else mug)
    splash = layer(w, h)
    for x, y in [(17, 3), (19, 2), (18, 5), (15, 1), (21, 4), (20, 7), (16, 6)]:
        splash.set(x, y, "w")
    pic.stamp(splash, None)
    pic.dots([(3, 2), (32, 3), (34, 8), (1, 7)], "y")                    # sparkles
    pic.dots([(2, 2), (4, 2), (3, 1), (3, 3)], "y")
    return pic


# ---------------------------------------------------------------------------------------------
def boss_sheet():
    sprites = {}
    for name, pic in boss01_frames().items():
        sprites[name] = sprite(pic, CENTRE)
    for i in range(4):
        sprites["boss_shield_%d" % i] = sprite(shield(i), CENTRE)
    for i in range(4):
        sprites["boss_sparks_%d" % i] = sprite(sparks(i), CENTRE)
    for i in range(5):
        sprites["boss01_burst_%d" % i] = sprite(death_burst(i), CENTRE)
    for name, pic in boss02_frames().items():
        sprites[name] = sprite(pic, CENTRE)
    for i in range(4):
        sprites["boss02_blood_%d" % i] = sprite(blob_blood(i), CENTRE)
    for i in range(3):
        sprites["boss03_fly_%d" % i] = sprite(saucer(i), CENTRE)
    for i in range(2):
        sprites["boss03_hit_%d" % i] = sprite(saucer(i, damaged=1 + i), CENTRE)
    for i in range(5):
        sprites["ufo_blast_%d" % i] = sprite(ufo_blast(i), CENTRE)
    sprites["boss03_wreck"] = sprite(wreck(), CENTRE)
    sprites["boss02_shadow"] = sprite(ground_shadow(34, 8), CENTRE)
    sprites["boss03_swoop_mark"] = sprite(swoop_mark(), CENTRE)
    for i in range(4):
        sprites["boss_death_%d" % i] = sprite(reaper(i), CENTRE)
    sprites["ending_good"] = sprite(toast(), CENTRE)
    sprites["ending_bad"] = sprite(reaper(0), CENTRE)
    return sprites


FX_FPS = 7  # an effect's frames within the 0.7 s before it is removed

ANIMATIONS = {
    # "Load" is held while the brute winds up (and through a running burst); "Attack" and "Hit" are
    # set and never cleared by the code, so they are triggers that each play their clip once.
    "Boss01": controller(
        [state("Run", frames("boss01_run", 4), 10),
         state("Load", frames("boss01_load", 2), 8),
         state("Attack", frames("boss01_attack", 2), 7, False),
         state("Hit", frames("boss01_hit", 2) * 2, 8, False)],
        "Run", [flag("Load"), flag("Attack", "trigger"), flag("Hit", "trigger")],
        [{"from": "Any", "to": "Hit", "conditions": [{"parameter": "Hit"}]},
         {"from": "Hit", "to": "Run", "hasExitTime": True, "exitTime": 1},
         {"from": "Run", "to": "Load", "conditions": [cond("Load")]},
         {"from": "Load", "to": "Attack", "conditions": [cond("Load", False), {"parameter": "Attack"}]},
         {"from": "Load", "to": "Run", "conditions": [cond("Load", False)]},
         {"from": "Attack", "to": "Run", "hasExitTime": True, "exitTime": 1}]),
    "BossShield": controller([state("Shimmer", frames("boss_shield", 4), 8)], "Shimmer"),
    "BossSparks": controller([state("Spark", frames("boss_sparks", 4), 10, False)], "Spark"),
    "Boss01Burst": controller([state("Burst", frames("boss01_burst", 5), FX_FPS, False)], "Burst"),
    "Boss02": controller(
        [state("Bounce", frames("boss02_bounce", 5), 6),
         state("Dead", frames("boss02_hit", 2), 6, False)],
        "Bounce", [flag("Dead")], [{"from": "Any", "to": "Dead", "conditions": [cond("Dead")]}]),
    "Boss02Blood": controller([state("Splash", frames("boss02_blood", 4), FX_FPS, False)], "Splash"),
    "Boss03": controller(
        [state("Fly", frames("boss03_fly", 3), 6),
         state("Dead", frames("boss03_hit", 2), 10)],
        "Fly", [flag("Dead")], [{"from": "Any", "to": "Dead", "conditions": [cond("Dead")]}]),
    "UFOBlast": controller([state("Blast", frames("ufo_blast", 5), FX_FPS, False)], "Blast"),
    "BossDeath": controller([state("Float", frames("boss_death", 4), 5)], "Float"),
}


def assets():
    """Every file this generator makes: {path under assets/: data}."""
    files = {"sprites/bosses.json": sheet("sprites/bosses.json", boss_sheet(), GLOW)}
    files.update({"animations/%s.json" % name: data for name, data in ANIMATIONS.items()})
    return files


if __name__ == "__main__":
    generate.run(sys.modules[__name__])
