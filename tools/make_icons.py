#!/usr/bin/env python3
"""Draws the desktop icons from the game's own pixel art: the classic look's portrait tile of the
menu, as PNGs at the usual sizes and as a scalable SVG of its pixels.

    python3 tools/make_icons.py OUTDIR
    python3 tools/make_icons.py --web OUTDIR

writes OUTDIR/hicolor/SIZExSIZE/apps/ID.png for each size and OUTDIR/hicolor/scalable/apps/ID.svg;
with --web, the web page's icons instead: OUTDIR/icon-SIZE.png (the favicon, the home screen
icons) and OUTDIR/icon.svg. The builds run it; nothing it writes is kept in the repository.
"""
import json
import os
import struct
import sys
import zlib

ICON_ID = "com.harvok.Harvok2020"
SIZES = (16, 24, 32, 48, 64, 128, 256)
WEB_SIZES = (32, 180, 192, 512)
SHEET = os.path.join(os.path.dirname(__file__), "..", "assets", "sprites", "front.json")
TILE = "select_classic_on"


def load_tile():
    with open(SHEET, encoding="utf-8") as f:
        sheet = json.load(f)
    palette = {key: parse_colour(value) for key, value in sheet["palette"].items()}
    sprites = sheet["sprites"]
    rows = (sprites[TILE] if isinstance(sprites, dict) else dict(sprites)[TILE])["rows"]
    return [[palette[c] for c in row] for row in rows]


def parse_colour(text):
    if text == "transparent":
        return (0, 0, 0, 0)
    text = text.lstrip("#")
    rgb = tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))
    alpha = int(text[6:8], 16) if len(text) == 8 else 255
    return rgb + (alpha,)


def scaled(pixels, size):
    """Each target pixel averages the art's pixels it covers (nearest when enlarging by a whole
    number), so small icons stay legible and large ones stay crisp."""
    h, w = len(pixels), len(pixels[0])
    out = []
    for y in range(size):
        y0, y1 = y * h / size, (y + 1) * h / size
        row = []
        for x in range(size):
            x0, x1 = x * w / size, (x + 1) * w / size
            row.append(area_average(pixels, x0, x1, y0, y1))
        out.append(row)
    return out


def area_average(pixels, x0, x1, y0, y1):
    total = [0.0, 0.0, 0.0, 0.0]
    weight = 0.0
    for sy in range(int(y0), min(len(pixels), int(-(-y1 // 1)))):
        wy = min(y1, sy + 1) - max(y0, sy)
        for sx in range(int(x0), min(len(pixels[0]), int(-(-x1 // 1)))):
            wx = min(x1, sx + 1) - max(x0, sx)
            r, g, b, a = pixels[sy][sx]
            k = wx * wy
            total[0] += r * a * k
            total[1] += g * a * k
            total[2] += b * a * k
            total[3] += a * k
            weight += k
    alpha = total[3] / weight if weight else 0
    if alpha <= 0:
        return (0, 0, 0, 0)
    return tuple(round(c / total[3]) for c in total[:3]) + (round(alpha),)


def png(pixels):
    h, w = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def svg(pixels):
    h, w = len(pixels), len(pixels[0])
    rects = []
    for y, row in enumerate(pixels):
        x = 0
        while x < w:
            colour = row[x]
            run = 1
            while x + run < w and row[x + run] == colour:
                run += 1
            if colour[3]:
                fill = "#%02x%02x%02x" % colour[:3]
                opacity = "" if colour[3] == 255 else ' fill-opacity="%.3f"' % (colour[3] / 255)
                rects.append('<rect x="%d" y="%d" width="%d" height="1" fill="%s"%s/>' % (x, y, run, fill, opacity))
            x += run
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d" '
            'shape-rendering="crispEdges">\n%s\n</svg>\n' % (w, h, w * 4, h * 4, "\n".join(rects)))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    web = sys.argv[1:2] == ["--web"]
    if len(sys.argv) != 2 + web:
        sys.exit(__doc__)
    out = sys.argv[-1]
    art = load_tile()
    if web:
        for size in WEB_SIZES:
            write(os.path.join(out, "icon-%d.png" % size), png(scaled(art, size)))
        write(os.path.join(out, "icon.svg"), svg(art).encode())
        return
    for size in SIZES:
        write(os.path.join(out, "hicolor", "%dx%d" % (size, size), "apps", ICON_ID + ".png"), png(scaled(art, size)))
    write(os.path.join(out, "hicolor", "scalable", "apps", ICON_ID + ".svg"), svg(art).encode())


if __name__ == "__main__":
    main()
