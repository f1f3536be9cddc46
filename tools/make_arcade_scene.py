#!/usr/bin/env python3
"""Writes the arcade round's scene and templates (assets/scenes/arcade.json, assets/templates/*.json).

The data is plain JSON read by the engine; this script only keeps the many similar entries (sound
table, life icons, remains pieces) consistent. Run it after editing, and commit its output.
"""
import math
import sys

from assetlib import generate
from assetlib.scene import GOLD, WHITE, bind, button, camera, comp, image, managers, obj, text, ui


OUTLINE = [0.08, 0.07, 0.14, 0.9]  # rings the HUD's texts so that they read on the pale sky and clouds


def hud_text(*args, **keys):
    """A HUD text with a dark outline."""
    t = text(*args, **keys)
    t["components"][0]["fields"]["outline"] = OUTLINE
    return t


def score_pair(name, label, x):
    """A gold label over a large number, on the game-over screen beside its control."""
    return obj(name, children=[
        hud_text("Label", (0.5, 0.62), (320, 40), label, 28, GOLD, offset=(x, -34)),
        hud_text("Value", (0.5, 0.62), (320, 64), "0", 56, offset=(x, 16)),
    ])


def hud():
    lives = [image("Life%d" % i, (0, 0), (44, 44), "ui_life", offset=(24 + i * 50, 24), pivot=(0, 0))
             for i in range(6)]
    in_game = obj("InGame", children=[
        hud_text("ScoreLabel", (1, 0), (240, 40), "SCORE", 26, [1, 0.85, 0.4, 1], offset=(-24, 18), pivot=(1, 0),
                 alignment="right"),
        hud_text("ScoreCounter", (1, 0), (240, 64), "0", 56, offset=(-24, 52), pivot=(1, 0), alignment="right"),
        hud_text("LevelCounter", (0.5, 0), (320, 48), "LEVEL 1", 34, GOLD, offset=(0, 20), pivot=(0.5, 0)),
        obj("LifeBar", children=lives),
    ])
    get_ready = obj("GetReady", children=[
        hud_text("TextReady", (0.5, 0.4), (900, 140), "GET READY!", 96, GOLD),
        image("IMGStart", (0.5, 0.45), (384, 144), "ui_start", [1, 0.85, 0.3, 0]),
    ])
    # Shown through the pause after a won level.
    level_banner = obj("LevelBanner", ui("UIImage", (0.5, 0.42), (720, 230), sprite="ui_menu_panel", color=WHITE,
                                         raycastTarget=False), active=False, children=[
        hud_text("Cleared", (0.5, 0.42), (680, 50), "LEVEL 1 CLEARED!", 36, GOLD, offset=(0, -62)),
        hud_text("Next", (0.5, 0.42), (680, 120), "LEVEL 2", 104, WHITE, offset=(0, 22)),
    ])
    # Bottom centre, clear of the on-screen controls in both corners.
    skip = button("SkipIntro", (0.5, 1), (220, 72), (0, -24), "SKIP >>",
                  [bind("GameManager", "GameManager", "SkipCountDown")], pivot=(0.5, 1))
    # Its own canvas, over the HUD, so that the keys and the pad can reach its button.
    game_over = obj("GameOver", comp("Canvas", sortingOrder=10, keyboardNavigation=True,
                                     firstSelected="_UIManager/HUD/GameOver/EndGame"),
                    ui("UIImage", (0.5, 0.5), (1280, 720), sprite="pixel", color=[0, 0, 0, 0.65]),
                    children=[
                        image("Card", (0.5, 0.5), (1160, 470), "ui_menu_panel", WHITE),
                        hud_text("Title", (0.5, 0.35), (900, 140), "GAME OVER", 110, [0.93, 0.3, 0.25, 1]),
                        score_pair("FinalScore", "SCORE", -390),
                        button("EndGame", (0.5, 0.62), (360, 96), (0, 0), "MENU",
                               [bind("_UIManager", "UIManager", "EndGameButton")], font=40),
                        score_pair("BestScore", "HIGH SCORE", 390),
                    ])
    player = "Player"
    mobile = obj("MobileControls", children=[
        button("Left", (0, 1), (150, 150), (30, -30), None, [bind(player, "PlayerController", "ButtonCtrl", True)],
               [bind(player, "PlayerController", "ButtonMoveStop")], pivot=(0, 1), sprite="ui_arrow_left"),
        button("Right", (0, 1), (150, 150), (200, -30), None, [bind(player, "PlayerController", "ButtonCtrl", False)],
               [bind(player, "PlayerController", "ButtonMoveStop")], pivot=(0, 1), sprite="ui_arrow_right"),
        button("Attack", (1, 1), (170, 170), (-30, -30), None,
               [bind(player, "PlayerController", "Attack01"), bind("Target", "TargetScript", "GetHit")],
               pivot=(1, 1), sprite="ui_fist"),
    ])
    return obj("_UIManager", comp("Canvas", sortingOrder=0),
               comp("UIManager", lifeBar="_UIManager/HUD/InGame/LifeBar", GOScreem="_UIManager/HUD/GameOver",
                    mobileControls="_UIManager/HUD/MobileControls", GetReadyScreen="_UIManager/HUD/GetReady",
                    skipIntroButton="_UIManager/HUD/SkipIntro"),
               children=[obj("HUD", children=[in_game, mobile, get_ready, level_banner, skip, game_over])])


def arcade_scene():
    objects = managers() + [
        camera(),
        obj("BG", tag="BG", children=[
            obj("Background01", comp("SpriteRenderer", sprite="bg_classic_01", sortingOrder=-10), position=[0, 1.2]),
            obj("Background02", comp("SpriteRenderer", sprite="bg_classic_02", sortingOrder=-10), position=[0, 1.2],
                active=False),
        ]),
        obj("EnviromentManager", comp("EnviromentManager", bg01="BG/Background01", bg02="BG/Background02")),
        obj("AnimBG", comp("SpriteRenderer", sprite="animbg_classic_0", sortingOrder=-5),
            comp("Animator", controller="AnimBG"), comp("BackgroundDrift"), tag="AnimBG",
            position=[-1.6, 2.75]),
        obj("Ground", comp("BoxCollider", size=[12, 1], offset=[0, -0.5]), tag="Floor", position=[0, -0.3]),
        obj("Player", comp("PlayerController", moveSpeed=2, mobileCtrlType=1),
            comp("Rigidbody", bodyType="Kinematic"), comp("BoxCollider", size=[0.45, 0.9], offset=[0, 0.45],
                                                             isTrigger=True),
            tag="Player", layer=9, position=[-1.2, -0.2], children=[
                obj("PlayerRender", comp("SpriteRenderer", sprite="player_idle_0", sortingOrder=5),
                    comp("Animator", controller="PlayerClassic"), comp("PlayerAnimation")),
                obj("Shadow", comp("SpriteRenderer", sprite="ground_shadow", sortingOrder=1,
                                   color=[1, 1, 1, 0.6]), position=[0, 0.02]),
                obj("RagDollSpawn", position=[0, 0.45]),
                obj("HitBox", comp("PlayerHitCtrl"), comp("BoxCollider", size=[0.34, 0.62], offset=[0, 0.4],
                                                        isTrigger=True), tag="HitBox", layer=9),
            ]),
        obj("Target", comp("TargetScript", corpse="TargetRemainsClassic"),
            comp("Rigidbody", bodyType="Kinematic"),
            comp("BoxCollider", size=[0.9, 1.0], offset=[0, 0.5], isTrigger=True),
            tag="Enemy", layer=12, position=[2.62, -0.2], children=[
                obj("TargetRender", comp("SpriteRenderer", sprite="target_idle_0", sortingOrder=4),
                    comp("Animator", controller="TargetClassic"), scale=[-1, 1]),
                obj("Shadow", comp("SpriteRenderer", sprite="ground_shadow", sortingOrder=1,
                                   color=[1, 1, 1, 0.6]), position=[0, 0.02]),
            ]),
        obj("ProjSpawner", comp("ProjSpawner", Classic=True, spawnStart=0.4, spawnRepeatSeconds=1.75,
                                projectile="ArrowClassic")),
        obj("SpriteManager", comp("SpriteManager", playerAnimCtrl2="PlayerAlien", playerSprite2="alien_idle_0",
                                  playerRagdoll2="PlayerRagdollAlien", targetAnimCtrl2="TargetAlien",
                                  targetSprite2="robot_idle_0", targetDeath2="TargetRemainsAlien",
                                  bg1="bg_alien_01", bg2="bg_alien_02", ufo="ufo_0", arrow2="PlasmaAlien")),
        hud(),
        # Last, so that it starts after the player has registered and the look is applied.
        obj("GameManager", comp("GameManager", levelStartDuration=11, playerLives=3,
                                playerRagdoll="PlayerRagdollClassic")),
    ]
    return {"index": 2, "objects": objects}


# Steep enough that a projectile from the rightmost column still comes down on a player standing
# against the target, and from the leftmost on one at the left bound: every column's projectile
# crosses the player's height about 1 to 1.3 to the left of its column, so the rain covers every
# place the player can stand and a wall's three-column gap still leaves more than a player's width.
# The sprites of tools/make_arcade_sprites.py point the same way.
PROJ_DIR = (-0.6, -1.5)


def along_dir(distance):
    """The point at that distance from the centre along the direction of travel."""
    n = math.hypot(*PROJ_DIR)
    return [round(PROJ_DIR[0] / n * distance, 3), round(PROJ_DIR[1] / n * distance, 3)]


def projectile(name, sprite, fx):
    return {"object": obj(name, comp("ProjArrow", hitFX=fx, moveSpeed=1.5, moveDir=list(PROJ_DIR)),
                          comp("SpriteRenderer", sprite=sprite, sortingOrder=6),
                          comp("Rigidbody", bodyType="Kinematic"), tag="Projectile", layer=10, children=[
                              obj("Collider", comp("BoxCollider", size=[0.16, 0.16], isTrigger=True),
                                  comp("RagDetect"), layer=10, position=along_dir(0.36)),
                              obj("FXspawn", position=along_dir(0.4)),
                          ])}


def hit_fx():
    return {"object": obj("HitSpark", comp("SpriteRenderer", sprite="hit_spark_0", sortingOrder=8),
                          comp("Animator", controller="HitSpark"), comp("DestroyOverTime"))}


def piece(name, sprite, pos, size, joint_to=None, anchor=(0, 0), extra=(), circle=False, layer=11):
    """A body piece; a jointed one is pinned at its anchor to the same point of the torso, which sits at
    the remains' origin."""
    collider = comp("CircleCollider", radius=size[0] / 2) if circle else comp("BoxCollider", size=list(size))
    components = [comp("SpriteRenderer", sprite=sprite, sortingOrder=5), comp("Rigidbody", bodyType="Dynamic",
                                                                              mass=1, angularDrag=0.5), collider]
    if joint_to:
        pin = [round(pos[i] + anchor[i], 3) for i in range(2)]
        components.append(comp("HingeJoint", connectedBody=joint_to, anchor=list(anchor), connectedAnchor=pin,
                               useLimits=True, lowerAngle=-60, upperAngle=60))
    components.extend(extra)
    return obj(name, *components, position=list(pos), layer=layer)


def player_ragdoll(name, owner, hat):
    parts = [
        piece("torso_ragdoll_Player", "rag_%s_torso" % owner, (0, 0), (0.3, 0.36)),
        piece("Head_ragdoll_Player", "rag_%s_head" % owner, (0, 0.32), (0.3, 0.3), "torso_ragdoll_Player", (0, -0.14),
              circle=True, extra=[comp("HeadStop")]),
        piece("ArmLower_ragdoll_Player", "rag_%s_arm" % owner, (0.2, 0.02), (0.12, 0.3), "torso_ragdoll_Player",
              (0, 0.12)),
        piece("LegLower_ragdoll_Player", "rag_%s_leg" % owner, (0.06, -0.3), (0.14, 0.3), "torso_ragdoll_Player",
              (0, 0.13)),
    ]
    if hat:
        parts.append(piece("Hat_ragdoll_Player", "rag_%s_hat" % owner, (0, 0.52), (0.34, 0.14)))
    return {"object": obj(name, tag="Ragdoll", children=parts)}


def target_remains(name, owner):
    def part(n, s, pos, size, circle=False, extra=()):
        p = piece(n, "rag_%s_%s" % (owner, s), pos, size, circle=circle, extra=extra, layer=8)
        p["components"][1]["fields"]["simulated"] = False
        return p
    return {"object": obj(name, comp("DeadTargetScript"), children=[
        part("Head", "head", (0, 0.8), (0.32, 0.32), circle=True, extra=[comp("HeadStop")]),
        part("Torso", "torso", (0, 0.45), (0.36, 0.4)),
        part("Arm", "arm", (0.25, 0.5), (0.12, 0.3)),
        part("Leg", "leg", (0.05, 0.12), (0.14, 0.3)),
    ])}


def assets():
    return {
        "scenes/arcade.json": arcade_scene(),
        "templates/ArrowClassic.json": projectile("ArrowClassic", "arrow", "HitSpark"),
        "templates/PlasmaAlien.json": projectile("PlasmaAlien", "plasma", "HitSpark"),
        "templates/HitSpark.json": hit_fx(),
        "templates/PlayerRagdollClassic.json": player_ragdoll("PlayerRagdollClassic", "player", True),
        "templates/PlayerRagdollAlien.json": player_ragdoll("PlayerRagdollAlien", "alien", False),
        "templates/TargetRemainsClassic.json": target_remains("TargetRemainsClassic", "target"),
        "templates/TargetRemainsAlien.json": target_remains("TargetRemainsAlien", "robot"),
    }


if __name__ == "__main__":
    generate.run(sys.modules[__name__])
