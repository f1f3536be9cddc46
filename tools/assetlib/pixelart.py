"""Pixel-art drawing for the sprite generators: a sparse canvas of palette characters with lines,
shapes and outlines, a 5x7 pixel font, ordered dithering, clouds and the HUD's button face.

Pictures are built as layers: shapes go onto a layer, the layer is stamped onto the picture with
its own dark outline, and layers stack back to front.
"""
import math


def fround(v):
    return int(math.floor(v + 0.5))


class Canvas:
    """A sparse picture of palette characters, y down from the top row."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = {}

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = dict(self.px)
        return c

    def set(self, x, y, c):
        x, y = fround(x), fround(y)
        if 0 <= x < self.w and 0 <= y < self.h:
            if c is None:
                self.px.pop((x, y), None)
            else:
                self.px[(x, y)] = c

    def get(self, x, y):
        return self.px.get((x, y))

    def dots(self, points, c):
        for x, y in points:
            self.set(x, y, c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            for x in range(min(x0, x1), max(x0, x1) + 1):
                self.set(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c, only=None):
        """Filled ellipse around pixel-index centre (cx, cy); `only` keeps pixels passing a test."""
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0001 and (only is None or only(x, y)):
                    self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        """A line stamped with a square brush (width 2 grows right/down, 3 is centred)."""
        x0, y0, x1, y1 = fround(x0), fround(y0), fround(x1), fround(y1)
        lo = -((width - 1) // 2)
        hi = lo + width - 1
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.rect(x0 + lo, y0 + lo, x0 + hi, y0 + hi, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def path(self, points, c, width=1):
        for a, b in zip(points, points[1:]):
            self.line(a[0], a[1], b[0], b[1], c, width)

    def poly(self, points, c):
        """Filled polygon: pixels whose index point lies inside or on the edge (even-odd)."""
        ys = [p[1] for p in points]
        xs = [p[0] for p in points]
        for y in range(int(min(ys)) - 1, int(max(ys)) + 2):
            for x in range(int(min(xs)) - 1, int(max(xs)) + 2):
                e = 0.01
                if any(inside(points, x + ex, y + ey) for ex in (-e, e) for ey in (-e, e)):
                    self.set(x, y, c)

    def compose(self, other, dx=0, dy=0):
        for (x, y), c in other.px.items():
            self.set(x + dx, y + dy, c)

    def outlined(self, c="k"):
        out = self.copy()
        for (x, y) in self.px:
            for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if (nx, ny) not in self.px:
                    out.set(nx, ny, c)
        return out

    def stamp(self, layer, outline="k"):
        """Stacks a layer onto this picture, with its own outline."""
        self.compose(layer.outlined(outline) if outline else layer)

    def swap(self, mapping):
        out = self.copy()
        out.px = {p: mapping.get(c, c) for p, c in self.px.items()}
        return out

    def mirrored(self):
        out = Canvas(self.w, self.h)
        out.px = {(self.w - 1 - x, y): c for (x, y), c in self.px.items()}
        return out

    def shifted(self, dx, dy):
        out = Canvas(self.w, self.h)
        out.compose(self, dx, dy)
        return out

    def cropped(self, margin=0):
        xs = [p[0] for p in self.px]
        ys = [p[1] for p in self.px]
        x0, y0 = min(xs) - margin, min(ys) - margin
        out = Canvas(max(xs) - x0 + 1 + margin, max(ys) - y0 + 1 + margin)
        out.compose(self, -x0, -y0)
        return out

    def rows(self):
        return ["".join(self.px.get((x, y), ".") for x in range(self.w)) for y in range(self.h)]


def inside(points, x, y):
    """Whether (x, y) lies inside the polygon (even-odd rule)."""
    result = False
    n = len(points)
    for i in range(n):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
        if (y0 > y) != (y1 > y):
            cross = x0 + (y - y0) * (x1 - x0) / (y1 - y0)
            if x < cross:
                result = not result
    return result


def layer(w, h):
    return Canvas(w, h)


# ---------------------------------------------------------------------------------------------
# Pixel font (5x7) for the logo, the banners, the tags and the signs.
GLYPHS = {
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "V": ["#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#..", "..#.."],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "!": ["#", "#", "#", "#", "#", ".", "#"],
    ">": ["#..#..", ".#..#.", "..#..#", ".#..#.", "#..#.."],
}


def glyph_layer(canvas_w, canvas_h, text, x, y, sx, sy, colour, gap=1):
    """Each letter as its own layer (so each gets its own outline); returns the layers and the width."""
    layers = []
    for ch in text:
        if ch == " ":
            x += 3 * sx
            continue
        g = GLYPHS[ch]
        lay = layer(canvas_w, canvas_h)
        oy = y + (7 - len(g)) * sy // 2
        for gy, row in enumerate(g):
            for gx, bit in enumerate(row):
                if bit == "#":
                    lay.rect(x + gx * sx, oy + gy * sy, x + gx * sx + sx - 1, oy + gy * sy + sy - 1,
                             colour(gy * sy) if callable(colour) else colour)
        layers.append(lay)
        x += len(g[0]) * sx + gap
    return layers, x


def text_width(text, sx, gap=1):
    w = 0
    for ch in text:
        w += 3 * sx if ch == " " else len(GLYPHS[ch][0]) * sx + gap
    return w - gap


# ---------------------------------------------------------------------------------------------
# Filling, and letters merged into one bold word.
def fill_holes(pic, colour):
    """Paints the enclosed transparent pockets of a picture (those the border cannot reach)."""
    outside = set()
    todo = [(x, y) for x in range(pic.w) for y in (0, pic.h - 1)] + [(x, y) for y in range(pic.h) for x in (0, pic.w - 1)]
    while todo:
        x, y = todo.pop()
        if (x, y) in outside or (x, y) in pic.px or not (0 <= x < pic.w and 0 <= y < pic.h):
            continue
        outside.add((x, y))
        todo.extend(((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)))
    for y in range(pic.h):
        for x in range(pic.w):
            if (x, y) not in outside and (x, y) not in pic.px:
                pic.px[(x, y)] = colour


def close_gaps(pic, colour, longest=3):
    """Fills the short empty runs between filled pixels, along rows and along columns."""
    for horizontal in (True, False):
        for a in range(pic.h if horizontal else pic.w):
            line = [(b, a) if horizontal else (a, b) for b in range(pic.w if horizontal else pic.h)]
            filled = [i for i, p in enumerate(line) if p in pic.px]
            for i0, i1 in zip(filled, filled[1:]):
                if 1 < i1 - i0 <= longest + 1:
                    for i in range(i0 + 1, i1):
                        pic.px[line[i]] = colour


def bold_text(pic, letters, outline=2, drop=None, depth=0):
    """Letters merged into one word with a thick dark outline, on an optional block shadow."""
    word = Canvas(pic.w, pic.h)
    for lay in letters:
        word.compose(lay)
    rim = word.copy()
    for _ in range(outline):
        rim = rim.outlined()
    close_gaps(rim, "k")
    fill_holes(rim, "k")
    if drop:
        block = Canvas(pic.w, pic.h)
        for d in range(1, depth + 1):
            block.compose(rim.swap({c: drop for c in set(rim.px.values())}), 0, d)
        pic.stamp(block)
    pic.compose(rim)


# ---------------------------------------------------------------------------------------------
# Gradients and skies.
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def dither(pic, y0, y1, top, bottom, x0=0, x1=None):
    """Blends from colour `top` at row y0 to `bottom` at row y1 with an ordered dither, from column x0
    to x1 (the last column unless given)."""
    x1 = pic.w - 1 if x1 is None else x1
    for y in range(y0, y1 + 1):
        t = (y - y0 + 0.5) / (y1 - y0 + 1)
        for x in range(x0, x1 + 1):
            pic.set(x, y, bottom if BAYER[y % 4][x % 4] < t * 16 else top)


def cloud(pic, x, y, size):
    """A puffy cloud with a flat, shaded underside."""
    puff = Canvas(pic.w, pic.h)
    for dx, dy, r in ((0, -0.3, 1.0), (-1.2, 0.2, 0.7), (1.2, 0.15, 0.8), (0.55, -0.75, 0.65), (-0.6, -0.5, 0.6)):
        puff.ellipse(x + dx * size, y + dy * size, r * size * 1.3, r * size * 0.9, "w")
    base = fround(y + 0.55 * size)
    for (px, py) in list(puff.px):
        if py > base:
            del puff.px[(px, py)]
    for (px, py) in list(puff.px):
        if (px, py + 1) not in puff.px or (px, py + 2) not in puff.px and py >= base - 1:
            puff.px[(px, py)] = "m"
    for (px, py) in list(puff.px):
        if (px + 1, py) not in puff.px and puff.px[(px, py)] == "w" and py > y - 0.2 * size:
            puff.px[(px, py)] = "m"
    pic.compose(puff)


# ---------------------------------------------------------------------------------------------
# The HUD's buttons: a light face with a lit top-left edge and a shaded bottom-right one, pushed
# down a pixel and darker when pressed.
def button_face(w, h, pressed=False):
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
    pic.stamp(face)
    return pic
