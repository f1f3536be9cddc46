#!/usr/bin/env python3
"""Draws the pictures of the intro and the main menu and writes them to assets/sprites/front.json.

Drawn with the same palette and pixel-art helpers as the arcade round's sheets, so the front end
matches it: lightning for the intro sky, portrait tiles for the look selector, the selection frame
and wide buttons. Run it after editing, and commit its output.
"""
import math
import random
import sys

from assetlib import generate
from assetlib.pixelart import Canvas, button_face, cloud, dither, layer
from assetlib.spritesheet import CENTRE, sheet, sprite

# Glows drawn over other pictures: translucent versions of palette colours.
GLOW = {
    "A": "#a6eef070",  # pale cyan glow
    "a": "#5fb3f038",  # faint sky-blue haze
    "Y": "#f7d77488",  # gold glow
    "j": "#f7d77440",  # faint gold haze
    "B": "#29366f",  # the menus' panel blue, opaque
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


def nearest_stroke(x, y, strokes):
    """Distance from a pixel to the stroke it lies deepest in, and that stroke's radius there.

    A stroke is (points, radius at the start, radius at the end)."""
    best = (99.0, 0.0)
    for points, r0, r1 in strokes:
        total = sum(math.dist(a, b) for a, b in zip(points, points[1:]))
        run = 0.0
        for a, b in zip(points, points[1:]):
            seg = math.dist(a, b)
            d, t = seg_distance(x, y, a, b)
            r = r0 + (r1 - r0) * (run + t * seg) / total
            if d - r < best[0] - best[1]:
                best = (d, r)
            run += seg
    return best


def bolt(w, h, main, forks):
    """White-hot core, yellow rim, pale-blue edge and a soft glow; forks branch off the main stroke."""
    strokes = [(main, 1.9, 0.6)] + [(fork, 1.0, 0.3) for fork in forks]
    pic = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            d, r = nearest_stroke(x, y, strokes)
            if d <= max(0.6, r * 0.55):
                pic.set(x, y, "W")
            elif d <= r + 0.2:
                pic.set(x, y, "y")
            elif d <= r + 1.2:
                pic.set(x, y, "C")
            elif d <= r + 2.2:
                pic.set(x, y, "A")
            elif d <= r + 3.2:
                pic.set(x, y, "a")
    return pic


# Long slanting strokes broken by sharp kinks back, and the forks that split off at the kinks.
BOLT_1 = ([(14, 3.5), (9, 15), (15, 17), (8, 32), (14, 34.5), (7, 49), (12, 51), (6, 67.5)],
          [[(15, 17), (18.5, 23), (17, 25), (19.5, 31)], [(8, 32), (12, 39), (10.5, 41), (15, 48)]])
BOLT_2 = ([(11, 3.5), (17, 14), (12, 16.5), (20, 29), (14, 31.5), (21, 44), (16, 46.5), (23, 59.5)],
          [[(12, 16.5), (6.5, 23), (8.5, 25), (4.5, 32)], [(14, 31.5), (9, 38), (11, 40), (7.5, 47)],
           [(21, 44), (25, 49), (24, 51), (25.5, 55)]])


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
    """Daytime sky like the classic round's: blue at the top, pale towards the horizon, clouds."""
    pic = Canvas(TILE, TILE)
    pic.rect(4, 4, 35, 35, "c")
    dither(pic, 18, 29, "c", "C", 4, 35)
    pic.rect(4, 30, 35, 35, "C")
    cloud(pic, 8, 9, 2.6)
    cloud(pic, 33, 21, 2)
    return pic


def night_backdrop():
    """The alien round's night: deep purple fading to violet, a scatter of stars."""
    pic = Canvas(TILE, TILE)
    dither(pic, 4, 22, "P", "p", 4, 35)
    dither(pic, 23, 35, "p", "v", 4, 35)
    rng = random.Random(11)
    for _ in range(9):
        pic.set(rng.randint(5, 34), rng.randint(5, 20), "w" if rng.random() < 0.6 else "C")
    pic.dots([(31, 7), (30, 7), (32, 7), (31, 6), (31, 8)], "w")
    return pic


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
    head.ellipse(20, 19, 6.6, 7.2, "s")
    head.rect(27, 19, 27, 21, "s")  # nose
    head.set(28, 20, "s")
    head.set(27, 22, "S")
    head.poly([(13, 13), (16.5, 13), (15.5, 18), (15, 22), (13.4, 22)], "n")  # hair at the back
    head.rect(16, 19, 17, 21, "S")  # ear
    head.set(17, 20, "n")
    # the beard, from the sideburn round the jaw, spilling onto the chest
    head.poly([(15, 21), (17.5, 21.5), (19, 23.5), (23, 24), (27.4, 23.2), (28, 26), (26.5, 29.5),
               (22.5, 32), (18.5, 31.5), (15.8, 28), (14.6, 24)], "n")
    head.rect(23, 23, 27, 23, "N")  # moustache
    head.set(22, 24, "N")
    head.rect(25, 25, 26, 25, "k")  # mouth
    head.dots([(18, 26), (20, 28), (23, 30), (24, 27), (17, 24)], "N")  # lighter curls
    head.rect(24, 17, 24, 18, "k")  # eye
    head.set(25, 17, "w")
    head.rect(22, 16, 25, 16, "S")  # the hat's shadow on the brow
    pic.stamp(head)
    hat = layer(TILE, TILE)
    hat.rect(13, 5, 26, 11, "N")
    hat.rect(13, 5, 13, 5, None)
    hat.rect(26, 5, 26, 5, None)
    hat.rect(18, 5, 21, 5, None)  # the dent on top
    hat.rect(13, 10, 26, 11, "n")  # band
    hat.dots([(15, 7), (15, 8), (16, 7)], "y")
    hat.rect(8, 12, 31, 12, "N")  # brim
    hat.rect(10, 13, 29, 13, "n")
    hat.dots([(7, 11), (32, 11)], "N")  # the brim curls up at the ends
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
                pic.set(x, y, "Y")
            elif ring == 2:
                pic.set(x, y, "w" if upper else "y")
            elif ring == 3:
                pic.set(x, y, "y" if upper else "o")
            elif ring == 4:
                pic.set(x, y, "k")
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
# Menu panels and the buttons' hover face.
def menu_panel():
    """An opaque panel for the menus' screens: a slate rim lit on the top left, a deep blue body and
    rivets. Large, so that its rim stays thin when it is stretched over most of the screen."""
    w, h = 160, 100
    pic = Canvas(w, h)
    pic.rect(0, 0, w - 1, h - 1, "k")
    pic.rect(1, 1, w - 2, h - 2, "d")
    pic.rect(1, 1, w - 2, 1, "m")
    pic.rect(1, 1, 1, h - 2, "l")
    pic.rect(2, 2, w - 3, h - 3, "B")
    pic.rect(2, 2, w - 3, 2, "P")
    for x, y in ((4, 4), (w - 5, 4), (4, h - 5), (w - 5, h - 5)):
        pic.set(x, y, "l")
    return pic


def hover_face(w, h):
    """The raised button face lit up: a bright body with a gold rim, for the button under the pointer."""
    pic = button_face(w, h)
    lit = {"m": "w", "w": "W", "l": "y"}
    for y in range(h):
        for x in range(w):
            c = pic.get(x, y)
            if c in lit:
                pic.set(x, y, lit[c])
    return pic


# ---------------------------------------------------------------------------------------------
def front_sheet():
    return {
        "bolt_1": sprite(bolt(24, 72, *BOLT_1), CENTRE),
        "bolt_2": sprite(bolt(30, 64, *BOLT_2), CENTRE),
        "select_classic_off": sprite(portrait_tile(classic_portrait, sky_backdrop, False), CENTRE),
        "select_classic_on": sprite(portrait_tile(classic_portrait, sky_backdrop, True), CENTRE),
        "select_alien_off": sprite(portrait_tile(alien_portrait, night_backdrop, False), CENTRE),
        "select_alien_on": sprite(portrait_tile(alien_portrait, night_backdrop, True), CENTRE),
        "ui_highlight": sprite(highlight(), CENTRE),
        "ui_button_wide": sprite(button_face(96, 20), CENTRE),
        "ui_button_wide_pressed": sprite(button_face(96, 20, True), CENTRE),
        "ui_button_hover": sprite(hover_face(48, 16), CENTRE),
        "ui_menu_panel": sprite(menu_panel(), CENTRE),
    }


def assets():
    return {"sprites/front.json": sheet("sprites/front.json", front_sheet(), GLOW)}


if __name__ == "__main__":
    generate.run(sys.modules[__name__])
