#!/usr/bin/env python3
"""Writes the intro cutscene (scene 0) and the main menu (scene 1) into assets/scenes/."""
import sys

from assetlib import generate
from assetlib.scene import GOLD, INK, WHITE, bind, button, camera, comp, image, managers, obj, screen, text, ui


def picture(name, sprite, children=(), **keys):
    return obj(name, comp("SpriteRenderer", sprite=sprite, sortingOrder=0), children=list(children), **keys)


def figure(name, sprite, pos, order=2, flip=False):
    return obj(name, comp("SpriteRenderer", sprite=sprite, sortingOrder=order, flipX=flip), position=list(pos))


def intro_scene():
    cut_scenes = obj("CutScenes", children=[
        picture("Scene01", "bg_classic_01", active=False, position=[0, 1.2], children=[
            figure("Harvok", "player_win_0", (-0.8, -1.4), 3),
            figure("Dummy", "target_idle_0", (1.4, -1.4), 3, flip=True),
        ]),
        picture("Scene02", "bg_alien_01", active=False, position=[0, 1.2], children=[
            figure("Alien", "alien_attack_2", (-0.6, -1.4), 3),
            figure("Robot", "robot_hit_1", (0.7, -1.4), 3, flip=True),
            figure("Ufo", "ufo_0", (1.6, 1.2), 2),
        ]),
    ])
    bolts = [
        obj("Bliksem1", comp("SpriteRenderer", sprite="bolt_1", sortingOrder=6, enabled=False), position=[-1.6, 2.2]),
        obj("Bliksem2", comp("SpriteRenderer", sprite="bolt_2", sortingOrder=6, enabled=False), position=[1.8, 2.0]),
    ]
    canvas = obj("Canvas", comp("Canvas", sortingOrder=0), children=[
        image("Logo", (0.5, 0.42), (720, 192), "logo_harvok"),
        obj("Flash", comp("UIImage", anchor=[0.5, 0.5], size=[1280, 720], sprite="pixel", color=[1, 1, 0.9, 0.85],
                          raycastTarget=False, enabled=False)),
        image("FaderBlack", (0.5, 0.5), (1280, 720), "pixel", [0, 0, 0, 1]),
    ])
    cutscene = obj("CutsceneManager", comp("CutsceneManager", _bliksem1="CutsceneManager/Bliksem1",
                                           _bliksem2="CutsceneManager/Bliksem2", _flash="CutsceneManager/Canvas/Flash",
                                           ripLogo="CutsceneManager/Canvas/Logo"),
                   children=[cut_scenes] + bolts + [canvas])
    return {"index": 0, "objects": managers() + [camera(), obj("ContentSafe", comp("ContentSafe")), cutscene]}


def menu_button(name, anchor, label, presses, size=(300, 78), font=32, offset=(0, 0)):
    return button(name, anchor, size, offset, label, presses, font=font)


def canvas_switch(path, on):
    return bind(path, "Canvas", "SetEnabled", on)


def outlined(label, color=(0.1, 0.11, 0.17, 1)):
    """A label ringed in ink, so that it reads on the pale sky, the clouds and the city alike."""
    label["components"][0]["fields"]["outline"] = list(color)
    return label


def look_button(name, anchor, on_press, sprite):
    # The tile's picture first; the button over it only washes it lighter under the pointer and
    # darker while pressed.
    return obj(name, ui("UIImage", anchor, (128, 128), sprite=sprite, color=WHITE, raycastTarget=False),
               ui("UIButton", anchor, (128, 128), onPress=on_press, normalColor=[1, 1, 1, 0],
                  hoverColor=[1, 1, 1, 0.2], pressedColor=[0, 0, 0, 0.3]))


def dialog(name, order, size, children, first, back):
    """A sub-screen over the menu: everything behind it dimmed, and an opaque panel in the middle."""
    return screen(name, order, [
        image("Backdrop", (0.5, 0.5), (1280, 720), "pixel", [0, 0, 0, 0.65], raycast=True),
        image("Panel", (0.5, 0.5), size, "ui_menu_panel", children=children),
    ], active=False, first=first, back=back)


def confirm_reset():
    close = bind("ConfirmReset", "ConfirmPanel", "Close")
    d = dialog("ConfirmReset", 5, (760, 320), [
        text("Question", (0.5, 0.3), (700, 60), "Delete all scores and settings?", 36),
        text("Note", (0.5, 0.47), (700, 40), "This cannot be undone.", 26, GOLD),
        menu_button("Yes", (0.28, 0.76), "DELETE", [bind("Menu", "MainMenu", "PPDelete"), close], (280, 72), 30),
        menu_button("No", (0.72, 0.76), "KEEP", [close], (280, 72), 30),
    ], "ConfirmReset/Panel/No", [close])
    d["components"].append(comp("ConfirmPanel"))
    return d


def share_screen(back):
    """An opaque card that reads as a picture on its own; only BACK lies outside it and out of the picture."""
    card = [
        image("Backdrop", (0.5, 0.5), (1280, 720), "pixel", [0.04, 0.03, 0.07, 1], raycast=True),
        image("CardEdge", (0.5, 0.46), (1088, 592), "pixel", GOLD),
        image("CardShade", (0.5, 0.46), (1072, 576), "pixel", [0.2, 0.12, 0.06, 1]),
        image("Sky", (0.5, 0.46), (1064, 568), "pixel", [0.1, 0.09, 0.2, 1]),
        image("SkyLow", (0.5, 0.6), (1064, 160), "pixel", [0.16, 0.12, 0.26, 1]),
        image("Ground", (0.5, 0.8), (1064, 78), "pixel", [0.22, 0.16, 0.12, 1]),
        image("GroundTop", (0.5, 0.742), (1064, 10), "pixel", [0.36, 0.56, 0.24, 1]),
        image("Logo", (0.5, 0.17), (480, 128), "logo_harvok"),
        image("PlayerIMG", (0.22, 0.56), (256, 256), "player_win_0"),
        image("EnemyIMG", (0.78, 0.56), (256, 256), "target_idle_0"),
        image("ScorePlate", (0.5, 0.53), (360, 200), "pixel", [0.05, 0.04, 0.1, 1]),
        text("ScoreTitle", (0.5, 0.44), (340, 40), "HIGH SCORE", 30, GOLD),
        text("Score", (0.5, 0.56), (340, 110), "0", 100),
        text("Tagline", (0.5, 0.8), (900, 36), "Can you beat it?", 26, INK),
    ]
    share = screen("ShareScreen", 3, card + [
        menu_button("Back", (0.5, 0.935), "BACK", [bind("Menu", "MainMenu", "ReturnButton")], (220, 56), 26),
    ], first="ShareScreen/Back", back=back)
    share["components"] += [comp("ShareScreen", playerIMG="ShareScreen/PlayerIMG", enemyIMG="ShareScreen/EnemyIMG",
                                 player1=["player_win_0", "player_idle_0"], enemy1=["target_idle_0", "target_hit_0"],
                                 player2=["alien_win_0", "alien_idle_0"], enemy2=["robot_idle_0", "robot_hit_0"],
                                 scoreDisplay="ShareScreen/Score", controls=["ShareScreen/Back"]),
                            comp("SocialShare")]
    return share


def menu_scene():
    main = screen("MainMenuScreen", 1, [
        image("Logo", (0.5, 0.17), (600, 160), "logo_harvok"),
        outlined(text("HighScore", (0.5, 0.33), (700, 56), "High score: 0", 40, GOLD)),
        menu_button("Play", (0.5, 0.47), "PLAY", [bind("Menu", "MainMenu", "PlayButton")], size=(340, 92), font=44),
        menu_button("Bonus", (0.5, 0.6), "BONUS GAME", [canvas_switch("MainMenuScreen", False),
                                                         canvas_switch("BonusScreen", True)]),
        menu_button("Share", (0.16, 0.9), "SHARE", [bind("Menu", "MainMenu", "shareScreenButton")], (220, 64), 26),
        menu_button("Achievements", (0.38, 0.9), "ACHIEVEMENTS",
                    [bind("_HighScoreManager", "AchievementManager", "OpenAchievementPanel")], (260, 64), 24),
        menu_button("Leaderboards", (0.62, 0.9), "LEADERBOARDS", [bind("PlayService", "PlayService", "ShowLeaderBoard")],
                    (260, 64), 24),
        menu_button("Quit", (0.84, 0.9), "QUIT", [bind("Menu", "MainMenu", "QuitButton")], (220, 64), 26),
        menu_button("Reset", (0.92, 0.06), "RESET", [bind("ConfirmReset", "ConfirmPanel", "Open")],
                    (150, 48), 20),
        menu_button("Settings", (0.09, 0.06), "SETTINGS", [bind("PauseMenu", "PauseMenu", "OpenSettings")],
                    (190, 48), 20),
        outlined(text("LookLabel", (0.17, 0.47), (300, 40), "LOOK", 30, GOLD)),
        image("Highlight", (0.1, 0.6), (150, 150), "ui_highlight", GOLD),
        look_button("HarvokLook", (0.1, 0.6), [bind("Menu", "UnlockModeUI", "HarvokButton")], "select_classic_on"),
        look_button("AlienLook", (0.24, 0.6), [bind("Menu", "UnlockModeUI", "AlienButton")], "select_alien_off"),
    ], first="MainMenuScreen/Play")
    back = [bind("Menu", "MainMenu", "ReturnButton")]
    bonus = screen("BonusScreen", 2, [
        image("Panel", (0.5, 0.5), (1280, 720), "pixel", [0.06, 0.05, 0.1, 1], raycast=True),
        text("Title", (0.5, 0.15), (1000, 90), "BONUS GAME", 64, GOLD),
        text("Line1", (0.5, 0.32), (1100, 50), "Harvok drinks, then passes out.", 34),
        text("Line2", (0.5, 0.42), (1100, 50), "Push up under his shoulders with your finger to prop him up,", 34),
        text("Line3", (0.5, 0.52), (1100, 50), "and swipe fast to strike the enemies and bosses.", 34),
        menu_button("Start", (0.62, 0.75), "START", [bind("Menu", "MainMenu", "BonusScreenButton")]),
        menu_button("Back", (0.38, 0.75), "BACK", [bind("Menu", "MainMenu", "ReturnButton")]),
    ], first="BonusScreen/Start", back=back)
    share = share_screen(back)
    close_error = [bind("Menu", "MainMenu", "CloseErrorLogin")]
    error = dialog("ErrorLogin", 4, (760, 300), [
        text("Message", (0.5, 0.25), (700, 60), "Could not sign in to the game services.", 30),
        text("Hint", (0.5, 0.45), (700, 50), "Your scores are kept on this device.", 26, GOLD),
        menu_button("Ok", (0.5, 0.75), "OK", close_error, (200, 64), 28),
    ], "ErrorLogin/Panel/Ok", close_error)
    menu = obj("Menu", comp("MainMenu", highScore="MainMenuScreen/HighScore", ErrorLogin="ErrorLogin",
                            MainMenuScreen="MainMenuScreen", BonusScreen="BonusScreen", shareScreen="ShareScreen"),
               comp("UnlockModeUI", buttonHighlight="MainMenuScreen/Highlight",
                    _harvokButton="MainMenuScreen/HarvokLook", _alienButton="MainMenuScreen/AlienLook",
                    alienSelect="select_alien_on", harvokSelect="select_classic_on",
                    harvokUnSelect="select_classic_off", alienUnselect="select_alien_off"))
    backdrop = picture("Backdrop", "bg_classic_01", position=[0, 1.2], children=[
        figure("Harvok", "player_idle_0", (2.0, -1.4), 3), figure("Dummy", "target_idle_0", (3.2, -1.4), 3, True)])
    return {"index": 1, "objects": managers() + [camera(), backdrop, obj("PlayService", comp("PlayService")), menu,
                                                 main, bonus, share, error, confirm_reset()]}


def assets():
    return {"scenes/intro.json": intro_scene(), "scenes/menu.json": menu_scene()}


if __name__ == "__main__":
    generate.run(sys.modules[__name__])
