#!/usr/bin/env python3
"""Writes assets/templates/Overlays.json: the screens drawn over every scene on desktop (the game
services' achievements and leaderboards, the unlock notice, the test interstitial and the share
panel).

Everything is laid out in 1280x720 reference pixels from the top left; each screen's behaviour
fills in its texts. Run it after editing, and commit its output.
"""
import sys

from assetlib import generate
from assetlib.scene import DARK, GOLD, GREY, INK, WHITE, bind, button, comp, obj, screen

ROOT = "Overlays"

CARDS = 11          # the achievements the game has
CARD_ROWS = 6       # cards in a column
BOARDS = 3
BOARD_ROWS = 10     # LocalLeaderboardsScreen::boardRows


def box(type_, x, y, w, h, **fields):
    """A UI element at x, y (its top left, within the parent element or the canvas) of size w x h."""
    return comp(type_, anchor=[0, 0], pivot=[0, 0], offset=[x, y], size=[w, h], **fields)


def rect(name, x, y, w, h, color, sprite=None, raycast=False, children=None, **keys):
    """A picture, or without one a plain fill (much cheaper than a stretched sprite without a GPU)."""
    picture = {"sprite": sprite} if sprite else {}
    return obj(name, box("UIImage", x, y, w, h, color=color, raycastTarget=raycast, **picture),
               children=children, **keys)


def label(name, x, y, w, h, value, font, color=INK, align="left", **keys):
    return obj(name, box("UIText", x, y, w, h, text=value, fontSize=font, color=color, alignment=align,
                         raycastTarget=False), **keys)


def canvas(name, order, children):
    # Shown by the behaviour when needed; a full-screen backdrop keeps the pointer off what lies below.
    return screen(name, order, children, active=False)


def call(type_, method):
    return [bind(ROOT, type_, method)]


def centred_button(name, x, y, w, h, text, type_, method, font=28):
    """A button whose top left is at x, y on the canvas."""
    return button(name, (0, 0), (w, h), (x + w / 2, y + h / 2), text, [], on_release=call(type_, method), font=font)


def achievement_card(i):
    column, row = divmod(i, CARD_ROWS)
    return rect(f"Card{i}", 40 + column * 610, 108 + row * 90, 590, 82, [0.12, 0.12, 0.16, 1], children=[
        rect("Badge", 12, 13, 56, 56, GREY, children=[label("Mark", 0, 0, 56, 56, "?", 34, DARK, "center")]),
        label("Title", 84, 3, 496, 30, "", 24),
        label("Description", 84, 33, 496, 24, "", 18),
        label("Status", 84, 57, 496, 22, "Locked", 16, GREY),
    ])


def board(b):
    rows = [rect(f"Row{k}", 8, 88 + k * 44, 364, 40, [1, 1, 1, 0.04 if k % 2 else 0.09], children=[
        label("Rank", 8, 0, 42, 40, f"{k + 1}.", 20, GREY),
        label("Name", 50, 0, 150, 40, "", 20),
        label("Score", 200, 0, 156, 40, "", 22, GOLD, "right"),
    ]) for k in range(BOARD_ROWS)]
    return rect(f"Board{b}", 40 + b * 410, 108, 380, 540, [0.12, 0.12, 0.16, 1], children=[
        label("Title", 0, 8, 380, 44, "", 32, GOLD, "center"),
        label("RankHead", 16, 56, 42, 28, "#", 18, GREY),
        label("NameHead", 58, 56, 150, 28, "PLAYER", 18, GREY),
        label("ScoreHead", 208, 56, 156, 28, "SCORE", 18, GREY, "right"),
        label("Empty", 0, 240, 380, 60, "No scores yet", 28, GREY, "center"),
    ] + rows)


def services():
    return canvas("Services", 1000, [
        rect("Backdrop", 0, 0, 1280, 720, [0.04, 0.04, 0.08, 1], raycast=True),
        rect("Header", 0, 0, 1280, 92, [0.1, 0.09, 0.16, 1]),
        label("Title", 40, 14, 700, 64, "ACHIEVEMENTS", 48, GOLD),
        label("Subtitle", 740, 22, 500, 48, "", 26, INK, "right"),
        obj("Achievements", children=[achievement_card(i) for i in range(CARDS)]),
        obj("Leaderboards", children=[board(b) for b in range(BOARDS)]),
        # Either services screen's CloseScreen closes whichever of the two is open.
        centred_button("Back", 520, 660, 240, 52, "BACK", "LocalAchievementsScreen", "CloseScreen"),
    ])


def advert():
    return canvas("Ad", 1200, [
        rect("Backdrop", 0, 0, 1280, 720, [0.02, 0.02, 0.05, 1], raycast=True),
        rect("Banner", 0, 0, 1280, 84, [0.55, 0.08, 0.1, 1], children=[
            label("Title", 0, 4, 1280, 48, "TEST ADVERTISEMENT", 40, WHITE, "center"),
            label("Note", 0, 52, 1280, 28, "Shown by the local test ad service. Nothing here is real.", 18,
                  [1, 0.85, 0.85, 1], "center"),
        ]),
        rect("Frame", 140, 112, 1000, 480, [0.12, 0.1, 0.2, 1], children=[
            rect("Logo", 200, 20, 600, 160, WHITE, sprite="logo_harvok"),
            label("Headline", 20, 190, 960, 56, "HARVOK 2020: SECOND HELPING", 44, GOLD, "center"),
            label("Body", 40, 250, 920, 96,
                  "Punch the dummy. Out-drink the aliens. Flatten every boss. "
                  "The arcade brawler your thumbs have been waiting for, now with 100% more Harvok.",
                  26, INK, "center"),
            rect("Offer", 330, 358, 340, 64, [0.3, 0.7, 0.35, 1], children=[
                label("Text", 0, 0, 340, 64, "PLAY FREE NOW*", 30, DARK, "center")]),
            label("FinePrint", 20, 436, 960, 28,
                  "*You are already playing it. Offer valid wherever Harvok is sold, which is nowhere.", 16, GREY,
                  "center"),
        ]),
        label("Countdown", 0, 610, 1280, 40, "You can close this ad in 3 s", 26, INK, "center"),
        centred_button("Close", 1068, 14, 196, 56, "WAIT 3", "LocalAdScreen", "CloseAd", font=24),
    ])


def share():
    return canvas("Share", 1100, [
        rect("Backdrop", 0, 0, 1280, 720, [0.03, 0.03, 0.06, 1], raycast=True),
        rect("Panel", 60, 36, 1160, 648, [0.1, 0.09, 0.16, 1]),
        label("Subject", 90, 52, 800, 56, "Harvok 2020", 40, GOLD),
        label("Kind", 890, 60, 300, 40, "SHARE", 24, GREY, "right"),
        rect("Frame", 90, 122, 588, 336, [0.3, 0.3, 0.36, 1]),
        obj("Picture", box("UIPicture", 96, 128, 576, 324)),
        label("Text", 706, 122, 484, 336, "", 22),
        label("Outcome", 90, 474, 1100, 36, "", 24, GOLD),
        label("Path", 90, 514, 1100, 60, "", 18, GREY),
        centred_button("Close", 520, 600, 240, 60, "CLOSE", "LocalSharePanel", "CloseShare"),
    ])


def notice():
    # Over everything, but with no backdrop and no navigation: every press and key goes through it.
    # Nor does it belong in a shared picture.
    return obj("Notice", comp("Canvas", sortingOrder=1300, inPictures=False), active=False, children=[
        rect("Edge", 880, 118, 384, 88, GOLD, children=[
            rect("Body", 4, 4, 376, 80, [0.1, 0.09, 0.16, 1], children=[
                rect("Badge", 10, 12, 56, 56, GOLD, children=[label("Mark", 0, 0, 56, 56, "\u2605", 34, DARK, "center")]),
                label("Heading", 78, 6, 290, 28, "ACHIEVEMENT UNLOCKED", 18, GOLD),
                label("Title", 78, 36, 290, 36, "", 22),
            ]),
        ]),
    ])


def overlays():
    # One behaviour per screen, top-most first: each screen's update runs after those drawn over it.
    services_canvas = dict(servicesScreen="Services", servicesTitle="Services/Title",
                           servicesSubtitle="Services/Subtitle")
    return {"object": obj(
        ROOT,
        comp("LocalUnlockNotice", noticeScreen="Notice", noticeTitle="Notice/Edge/Body/Title", noticeSeconds=3.5),
        comp("LocalAdScreen", adScreen="Ad", adCountdown="Ad/Countdown", adClose="Ad/Close", adSeconds=3.0),
        comp("LocalSharePanel", shareScreen="Share", sharePicture="Share/Picture", shareSubject="Share/Subject",
             shareText="Share/Text", shareOutcome="Share/Outcome", sharePath="Share/Path"),
        comp("LocalAchievementsScreen", **services_canvas, achievementsPage="Services/Achievements"),
        comp("LocalLeaderboardsScreen", **services_canvas, leaderboardsPage="Services/Leaderboards"),
        children=[services(), share(), advert(), notice()])}


def assets():
    return {"templates/Overlays.json": overlays()}


if __name__ == "__main__":
    generate.run(sys.modules[__name__])
