#!/usr/bin/env python3
"""Writes the pause and settings screens kept over every scene (assets/templates/PauseMenu.json)."""
import sys

from assetlib import generate
from assetlib.scene import GOLD, bind, button, comp, obj, screen, text, ui

MENU = "PauseMenu"
SETTINGS = "PauseMenu/SettingsScreen"


def panel_screen(name, order, panel_size, children, first):
    """A canvas over everything, a dimmed backdrop that keeps the pointer off the game, and an
    opaque panel; the focus starts on the button `first` of the panel."""
    return screen(name, order, [
        obj("Backdrop", ui("UIImage", (0.5, 0.5), (1280, 720), sprite="pixel", color=[0, 0, 0, 0.65])),
        obj("Panel", ui("UIImage", (0.5, 0.5), panel_size, sprite="ui_menu_panel", color=[1, 1, 1, 1]),
            children=children),
    ], active=False, first=f"{name}/Panel/{first}")


def title(value, y, size, font):
    return text("Title", (0.5, y), size, value, font, GOLD, alignment="center")


def row_label(y, label):
    return text("Label", (0.06, y), (470, 52), label, 30, pivot=(0, 0.5), alignment="left")


def menu_call(method):
    return [bind(MENU, "PauseMenu", method)]


def settings_call(method, arg=None):
    return [bind(SETTINGS, "SettingsScreen", method, arg)]


def pause_screen():
    return panel_screen("PauseScreen", 40, (520, 500), [
        title("PAUSED", 0.15, (480, 80), 60),
        button("Resume", (0.5, 0.4), (380, 80), (0, 0), "RESUME", menu_call("Resume"), font=36),
        button("Settings", (0.5, 0.6), (380, 80), (0, 0), "SETTINGS", menu_call("OpenSettings"), font=36),
        button("Quit", (0.5, 0.8), (380, 80), (0, 0), "QUIT TO MENU", menu_call("QuitToMenu"), font=32),
    ], "Resume")


ROWS = 7


def row_y(i):
    return 0.205 + i * 0.092


def volume_row(i, name, label, method):
    y = row_y(i)
    return obj(name, children=[
        row_label(y, label),
        button("Down", (0.6, y), (72, 54), (0, 0), "\u2212", settings_call(method, -10), font=36),
        text("Value", (0.74, y), (150, 54), "", 32, alignment="center"),
        button("Up", (0.88, y), (72, 54), (0, 0), "+", settings_call(method, 10), font=36),
    ])


def switch_row(i, name, label, method, font=26):
    y = row_y(i)
    return obj(name, children=[
        row_label(y, label),
        button("Toggle", (0.74, y), (340, 54), (0, 0), " ", settings_call(method), font=font),
    ])


def settings_screen():
    rows = [
        volume_row(0, "Music", "Music volume", "MusicVolumeStep"),
        volume_row(1, "Effects", "Effects volume", "EffectsVolumeStep"),
        switch_row(2, "Vibration", "Vibration", "ToggleVibration"),
        switch_row(3, "Fullscreen", "Fullscreen", "ToggleFullscreen"),
        switch_row(4, "Scheme", "Touch controls", "ToggleScheme", font=24),
        switch_row(5, "TouchControls", "Touch controls on desktop", "ToggleTouchControls"),
        switch_row(6, "Offline", "Play offline", "ToggleOffline"),
    ]
    assert len(rows) == ROWS
    # The title and BACK sit well inside the panel's rim, at 30 and 44 reference pixels from it.
    s = panel_screen("SettingsScreen", 41, (940, 660), [title("SETTINGS", 0.095, (600, 66), 48)] + rows +
                     [button("Back", (0.5, 0.88), (260, 64), (0, 0), "BACK", menu_call("CloseSettings"), font=30)],
                     "Music/Up")
    panel = "SettingsScreen/Panel/"
    s["components"].append(comp(
        "SettingsScreen", musicValue=panel + "Music/Value", effectsValue=panel + "Effects/Value",
        vibrationValue=panel + "Vibration/Toggle/Label", fullscreenValue=panel + "Fullscreen/Toggle/Label",
        schemeValue=panel + "Scheme/Toggle/Label", touchControlsValue=panel + "TouchControls/Toggle/Label",
        offlineValue=panel + "Offline/Toggle/Label"))
    return s


def pause_menu():
    return {"object": obj(MENU, comp("PauseMenu", pauseScreen="PauseScreen", settingsScreen="SettingsScreen"),
                          children=[pause_screen(), settings_screen()])}


def assets():
    return {"templates/PauseMenu.json": pause_menu()}


if __name__ == "__main__":
    generate.run(sys.modules[__name__])
