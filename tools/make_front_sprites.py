#!/usr/bin/env python3
"""Draws the pictures of the intro and the main menu and writes them to assets/sprites/front.json.

Uses the palette, canvas and sheet writer of make_arcade_sprites.py, so the front end matches the
arcade round: lightning for the intro sky, portrait tiles for the look selector, the selection
frame and wide buttons. Run it after editing, and commit its output.
"""
import math
import os
import random

import make_arcade_sprites as arcade
from make_arcade_sprites import CENTRE, Canvas, layer, sprite

# Glows drawn over other pictures: translucent versions of palette colours.
GLOW = {
    "A": "#a6eef070",  # pale cyan glow
    "a": "#5fb3f038",  # faint sky-blue haze
    "Y": "#f7d77488",  # gold glow
    "j": "#f7d77440",  # faint gold haze
}

# Dims a portrait to slate greys for a look that is not selected.
DIM = {"w": "m", "W": "m", "m": "l", "y": "m", "C": "l", "c": "l", "G": "l", "s": "l", "o": "l", "N": "l",
       "S": "d", "r": "d", "g": "d", "b": "d", "t": "d", "v": "d", "n": "d", "p": "d", "l": "d", "P": "k"}


# ---------------------------------------------------------------------------------------------
# Lightning: a jagged stroke that tapers from the top down, with a few thin forks.
def seg_distance(px, py, a, b):
    """Distance from a point to segment a-b, and how far along the segment (0..1) the nearest point is."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - a[0]) * dx + (py - a[1]) * dy) / length2))
    return math.hypot(px - a[0] - dx * t, py - a[1] - dy * t), t


def stroke_field(w, h, strokes):
    """For each pixel, how far it lies outside the nearest stroke (negative inside).

    A stroke is (points, radius at the start, radius at the end)."""
    field = {}
    for y in range(h):
        for x in range(w):
            best = 99.0
            for points, r0, r1 in strokes:
                total = sum(math.dist(a, b) for a, b in zip(points, points[1:]))
                run = 0.0
                for a, b in zip(points, points[1:]):
                    seg = math.dist(a, b)
                    d, t = seg_distance(x, y, a, b)
                    along = (run + t * seg) / total
                    best = min(best, d - (r0 + (r1 - r0) * along))
                    run += seg
            field[(x, y)] = best
    return field


def zigzag(rng, x0, y0, y1, left, right, steps):
    """Points running down from (x0, y0) to row y1, swinging between columns left and right."""
    pts = [(x0, y0)]
    x = x0
    for i in range(1, steps + 1):
        y = y0 + (y1 - y0) * i / steps + rng.uniform(-1.5, 1.5) * (0 < i < steps)
        swing = rng.uniform(3, 6) * (1 if i % 2 else -1) * (1 if x < (left + right) / 2 else -1)
        x = max(left, min(right, x + swing))
        pts.append((x, y))
    return pts


def bolt(w, h, seed, start_x, forks):
    """White-hot core, yellow rim, pale-blue edge and a soft glow; forks branch off the main stroke."""
    rng = random.Random(seed)
    main = zigzag(rng, start_x, 1.5, h - 2.5, 5, w - 6, 9)
    strokes = [(main, 1.6, 0.2)]
    for node, dirx, length in forks:
        a = main[node]
        pts = [a]
        for k in range(3):
            last = pts[-1]
            pts.append((last[0] + dirx * rng.uniform(1.5, 3.2), last[1] + length / 3 + rng.uniform(-0.8, 0.8)))
        strokes.append((pts, 0.7, 0.0))
    field = stroke_field(w, h, strokes)
    pic = Canvas(w, h)
    for (x, y), f in field.items():
        if f <= -0.6:
            pic.set(x, y, "W")
        elif f <= 0.2:
            pic.set(x, y, "y" if f > -0.1 else "w")
        elif f <= 1.1:
            pic.set(x, y, "C")
        elif f <= 2.2:
            pic.set(x, y, "A")
        elif f <= 3.3:
            pic.set(x, y, "a")
    return pic


# ---------------------------------------------------------------------------------------------
# Portrait tiles: 40x40, a one-pixel dark border, a two-pixel frame, a dark inner line and a
# 32x32 picture inside.
TILE = 40
INNER = (4, 35)


def ring_of(x, y, size):
    return min(x, y, size - 1 - x, size - 1 - y)


def clip(pic, lo, hi):
    for (x, y) in list(pic.px):
        if not (lo <= x <= hi and lo <= y <= hi):
            del pic.px[(x, y)]


def tile_frame(on):
    """The frame around a portrait: gold with a lit top-left when on, dark slate when off."""
    pic = Canvas(TILE, TILE)
    light, face, shade = ("w", "y", "o") if on else ("l", "d", "k")
    for y in range(TILE):
        for x in range(TILE):
            ring = ring_of(x, y, TILE)
            upper = x + y < TILE - 1
            if ring == 0 or ring == 3:
                pic.set(x, y, "k")
            elif ring == 1:
                pic.set(x, y, light if upper else face)
            elif ring == 2:
                pic.set(x, y, face if upper else shade)
    for x, y in ((0, 0), (TILE - 1, 0), (0, TILE - 1), (TILE - 1, TILE - 1)):
        pic.set(x, y, None)  # rounded corners
    for x, y in ((1, 1), (TILE - 2, 1), (1, TILE - 2), (TILE - 2, TILE - 2)):
        pic.set(x, y, "k")
    rivet = "w" if on else "l"
    for x, y in ((5, 5), (TILE - 6, 5), (5, TILE - 6), (TILE - 6, TILE - 6)):
        pic.set(x, y, rivet)
    return pic


def sky_backdrop():
    """Daytime sky like the classic round's: blue at the top, pale towards the horizon, a cloud."""
    pic = Canvas(TILE, TILE)
    arcade.dither(pic, 4, 35, "c", "C", 4, 35)
    pic.rect(4, 30, 35, 35, "C")
    for x, y, s in ((9, 9, 1.6), (31, 14, 1.3)):
        pic.ellipse(x, y, s * 1.8, s, "w")
        pic.rect(fround_(x - s * 1.8), fround_(y + s) - 1, fround_(x + s * 1.8), fround_(y + s) - 1, "m")
    return pic


def night_backdrop():
    """The alien round's night: deep purple fading to violet, a scatter of stars."""
    pic = Canvas(TILE, TILE)
    arcade.dither(pic, 4, 22, "P", "p", 4, 35)
    arcade.dither(pic, 23, 35, "p", "v", 4, 35)
    rng = random.Random(11)
    for _ in range(9):
        pic.set(rng.randint(5, 34), rng.randint(5, 20), "w" if rng.random() < 0.6 else "C")
    pic.dots([(31, 7), (30, 7), (32, 7), (31, 6), (31, 8)], "w")
    return pic


def fround_(v):
    return arcade.fround(v)


def shoulders(colour, shade):
    lay = layer(TILE, TILE)
    lay.poly([(4, 37), (5, 32), (8, 29.2), (14, 27.6), (25, 27.6), (31, 29.2), (34, 32), (35, 37)], colour)
    for (x, y) in list(lay.px):
        if x < 9 or (x < 11 and y > 31):
            lay.px[(x, y)] = shade  # the far shoulder in shadow
    return lay


def classic_portrait():
    """The bearded guy in a hat, head and shoulders, turned a little to the right."""
    pic = Canvas(TILE, TILE)
    body = shoulders("r", "p")
    body.dots([(12, 31), (13, 33), (29, 33), (30, 31), (27, 34)], "p")  # patches of wear
    body.rect(19, 33, 19, 33, "y")  # a button peeking out under the beard
    pic.stamp(body)
    neck = layer(TILE, TILE)
    neck.rect(16, 23, 23, 28, "S")
    pic.stamp(neck)
    head = layer(TILE, TILE)
    head.ellipse(20, 18, 6.6, 7.2, "s")
    head.rect(27, 18, 27, 20, "s")  # nose
    head.set(28, 19, "s")
    head.set(27, 21, "S")
    head.poly([(13, 12), (16.5, 12), (15.5, 17), (15, 21), (13.4, 21)], "n")  # hair at the back
    head.rect(16, 18, 17, 20, "S")  # ear
    head.set(17, 19, "n")
    # the beard, from the sideburn round the jaw, spilling onto the chest
    head.poly([(15, 20), (17.5, 20.5), (19, 22.5), (23, 23), (27.4, 22.2), (28, 25), (26.5, 28.5),
               (22.5, 31), (18.5, 30.5), (15.8, 27), (14.6, 23)], "n")
    head.rect(23, 22, 27, 22, "N")  # moustache
    head.set(22, 23, "N")
    head.rect(24, 24, 26, 24, "p")  # mouth
    head.dots([(18, 25), (20, 27), (23, 29), (25, 26), (17, 23)], "N")  # lighter curls
    head.rect(22, 14, 25, 14, "n")  # brow
    head.rect(24, 16, 24, 17, "k")  # eye
    head.set(24, 15, "w")
    head.set(25, 17, "w")
    pic.stamp(head)
    hat = layer(TILE, TILE)
    hat.rect(13, 5, 26, 12, "N")
    hat.rect(13, 5, 13, 5, None)
    hat.rect(26, 5, 26, 5, None)
    hat.rect(18, 5, 21, 5, None)  # the dent on top
    hat.rect(13, 11, 26, 12, "n")  # band
    hat.dots([(15, 7), (15, 8), (16, 7)], "y")
    hat.rect(8, 13, 31, 13, "N")  # brim
    hat.rect(10, 14, 29, 14, "n")
    hat.dots([(7, 12), (32, 12)], "N")  # the brim curls up at the ends
    pic.stamp(hat)
    return pic


def alien_portrait():
    """The green alien in a grey suit, white shirt and red tie."""
    pic = Canvas(TILE, TILE)
    suit = shoulders("l", "d")
    suit.poly([(15.5, 27.6), (24.5, 27.6), (20, 36)], "w")  # shirt
    suit.poly([(18.6, 29.5), (21.4, 29.5), (22, 33.5), (20, 36), (18, 33.5)], "r")  # tie
    suit.rect(19, 28, 21, 29, "r")  # the knot
    suit.line(14, 28, 19, 36, "d")  # lapels
    suit.line(26, 28, 21, 36, "d")
    suit.dots([(16, 27), (24, 27)], "m")
    pic.stamp(suit)
    neck = layer(TILE, TILE)
    neck.rect(17, 23, 22, 27, "g")
    pic.stamp(neck)
    antenna = layer(TILE, TILE)
    antenna.line(16, 10, 13, 6, "g")
    antenna.ellipse(12.5, 5.6, 1.4, 1.4, "y")
    antenna.set(12, 5, "w")
    pic.stamp(antenna)
    head = layer(TILE, TILE)
    cx, cy, rx, ry = 19.5, 17, 9, 8
    head.ellipse(cx, cy, rx, ry, "G")
    head.ellipse(cx, cy, rx, ry, "g", only=lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 > 0.5
                 and (x < cx - 1 or y > cy + 5))
    head.dots([(14, 11), (15, 11), (13, 12)], "w")  # shine on the dome
    # big slanted eyes, the near one a little larger
    head.poly([(11.6, 14.6), (15.2, 15.6), (17.6, 18.2), (16.6, 20), (13.2, 19)], "k")
    head.poly([(28, 14.2), (24, 15.4), (21.4, 18.2), (22.4, 20.2), (26.4, 19.4)], "k")
    head.dots([(13, 16), (25, 16), (26, 16)], "w")
    head.set(15, 18, "d")
    head.set(23, 18, "d")
    head.rect(19, 23, 21, 23, "g")  # mouth
    pic.stamp(head)
    return pic


def portrait_tile(portrait, backdrop, on):
    pic = backdrop()
    art = portrait()
    clip(art, *INNER)
    pic.compose(art)
    if not on:
        pic = pic.swap(DIM)
        for (x, y), c in list(pic.px.items()):
            if (x, y) not in art.px:
                pic.px[(x, y)] = "d"  # a plain dark backdrop
    pic.compose(tile_frame(on))
    return pic


# ---------------------------------------------------------------------------------------------
# The selection frame: 48x48, drawn under a 40x40 tile so its four outer rings show.
def highlight():
    size = 48
    pic = Canvas(size, size)
    for y in range(size):
        for x in range(size):
            ring = ring_of(x, y, size)
            upper = x + y < size - 1
            if ring == 0:
                pic.set(x, y, "j")
            elif ring == 1:
                pic.set(x, y, "k")
            elif ring == 2:
                pic.set(x, y, "w" if upper else "y")
            elif ring == 3:
                pic.set(x, y, "y" if upper else "o")
            elif ring == 4:
                pic.set(x, y, "k")
            elif ring == 5:
                pic.set(x, y, "Y")
    # glowing corners: a little four-point star on each
    for cx, cy in ((2, 2), (size - 3, 2), (2, size - 3), (size - 3, size - 3)):
        for d in (1, 2):
            for dx, dy in ((d, 0), (-d, 0), (0, d), (0, -d)):
                if 0 <= cx + dx < size and 0 <= cy + dy < size:
                    pic.set(cx + dx, cy + dy, "w" if d == 1 else "Y")
        pic.set(cx, cy, "W")
        for dx, dy in ((1, 1), (-1, -1), (1, -1), (-1, 1)):
            if ring_of(cx + dx, cy + dy, size) == 0:
                pic.set(cx + dx, cy + dy, "Y")
    for x in range(size // 2 - 3, size // 2 + 3):  # a brighter glint in the middle of each side
        pic.set(x, 0, "Y")
        pic.set(0, x, "Y")
        pic.set(x, size - 1, "Y")
        pic.set(size - 1, x, "Y")
    return pic


# ---------------------------------------------------------------------------------------------
# A wide button in the style of the HUD's ui_button.
def wide_button(pressed=False, w=96, h=20):
    pic = Canvas(w, h)
    face = layer(w, h)
    top = 2 if pressed else 1
    base, lit, low = ("l", "m", "d") if pressed else ("m", "w", "l")
    face.rect(2, top, w - 3, h - 2, base)
    face.rect(1, top + 1, w - 2, h - 3, base)
    face.rect(2, top, w - 3, top, lit)
    face.rect(1, top + 1, 1, h - 4, lit)
    if pressed:
        face.rect(2, h - 2, w - 3, h - 2, low)
    else:
        face.rect(2, h - 3, w - 3, h - 2, low)
        face.rect(w - 2, top + 2, w - 2, h - 3, low)
        face.dots([(4, top + 2), (5, top + 2), (4, top + 3)], "w")  # a glint in the corner
    pic.stamp(face)
    return pic


# ---------------------------------------------------------------------------------------------
def front_sheet():
    return {
        "bolt_1": sprite(bolt(24, 72, 31, 14, [(3, -1, 14), (6, 1, 9)]), CENTRE),
        "bolt_2": sprite(bolt(30, 64, 57, 11, [(2, 1, 16), (4, -1, 10), (6, 1, 8)]), CENTRE),
        "select_classic_off": sprite(portrait_tile(classic_portrait, sky_backdrop, False), CENTRE),
        "select_classic_on": sprite(portrait_tile(classic_portrait, sky_backdrop, True), CENTRE),
        "select_alien_off": sprite(portrait_tile(alien_portrait, night_backdrop, False), CENTRE),
        "select_alien_on": sprite(portrait_tile(alien_portrait, night_backdrop, True), CENTRE),
        "ui_highlight": sprite(highlight(), CENTRE),
        "ui_button_wide": sprite(wide_button(), CENTRE),
        "ui_button_wide_pressed": sprite(wide_button(True), CENTRE),
    }


if __name__ == "__main__":
    full = dict(arcade.PALETTE)
    full.update(arcade.EXTRA)
    full.update(GLOW)
    sprites = front_sheet()
    arcade.check(sprites, full, "front.json")
    arcade.dump_sheet(os.path.join(arcade.ROOT, "assets", "sprites", "front.json"), sprites, full)
    for name, s in sprites.items():
        print("%-24s %3dx%d" % (name, len(s["rows"][0]), len(s["rows"])))
