"""Sprite sheets as the game reads them (assets/sprites/*.json): the shared palette, one entry a
sprite (pivot and rows of palette characters), and the checks every sheet passes before it is written.
"""
PPU = 24  # picture pixels per world unit, the same on every sheet

# One shared palette for every sheet.
PALETTE = {
    ".": "transparent",
    "k": "#1a1c2c",  # outline, darkest
    "d": "#3a3f5e",  # dark slate
    "l": "#6b7694",  # mid grey-blue
    "m": "#a9b7c9",  # light grey
    "w": "#f4f1e8",  # off-white
    "s": "#f0b88a",  # skin
    "S": "#c27c5a",  # skin shade, tan
    "n": "#6e4530",  # dark brown
    "N": "#a86f3e",  # light brown, burlap, wood
    "y": "#f7d774",  # yellow, straw
    "o": "#e8793e",  # orange
    "r": "#b8364a",  # red
    "p": "#5e2a5c",  # plum
    "P": "#2e1f47",  # deep purple
    "v": "#8e4fa0",  # violet
    "g": "#3fa55a",  # green
    "G": "#9be36b",  # light green
    "t": "#2a6f7a",  # teal
    "b": "#3b5dc9",  # blue
    "c": "#5fb3f0",  # sky blue
    "C": "#a6eef0",  # pale cyan, glow
}
# Extra entries for the shared sheet and the HUD: pure white for tinting, translucent darks.
EXTRA = {
    "W": "#ffffff",
    "z": "#1a1c2cb4",
    "Z": "#1a1c2c5a",
    "q": "#1a1c2c99",
    "Q": "#29366fcc",
}

BOTTOM = (0.5, 0)  # characters stand on their pivot
CENTRE = (0.5, 0.5)


def sprite(pic, pivot=CENTRE):
    return {"pivot": list(pivot), "rows": pic.rows()}


def sheet(path, sprites, extra=None):
    """The sheet's data: its sprites and the palette entries they use, from the shared palette and the
    sheet's `extra` colours. Every sprite must be a rectangle of palette characters."""
    palette = {**PALETTE, **EXTRA, **(extra or {})}
    for name, s in sprites.items():
        widths = {len(r) for r in s["rows"]}
        assert len(widths) == 1, "%s/%s: ragged rows" % (path, name)
        unknown = set("".join(s["rows"])) - set(palette)
        assert not unknown, "%s/%s: characters not in the palette: %s" % (path, name, unknown)
    used = set("".join("".join(s["rows"]) for s in sprites.values()))
    return {"palette": {k: v for k, v in palette.items() if k in used or k == "."}, "pixelsPerUnit": PPU,
            "sprites": sprites}
