#!/usr/bin/env python3
"""Writes the bonus game's scene (assets/scenes/bonus.json, scene 3) and its templates
(assets/templates/Bonus_Ragdoll.json, LineTrail.json, WakeUpEffect.json, BloodSplash.json,
Blobproj.json, BlobSpark.json).

The ragdoll is built from the piece table of make_bonus_sprites.ragdoll_rig(), so its bodies,
colliders and pins sit exactly where the pictures put them. Physics layers are looked up by name
in assets/physics/layers.json. Run it after editing, and commit its output.
"""
import json
import os
import sys

import make_bonus_sprites as art
from assetlib import generate
from assetlib.scene import GOLD, WHITE, bind, button, camera, comp, image, managers, obj, screen, text, ui

# ---------------------------------------------------------------------------------------------
# Tuning: how heavy and how floppy Harvok's ragdoll is, and how the finger's line meets it.
HARVOK_START = (-2.5, 0)
BLOOD_SPLASH_SCALE = 0.7             # the splash on each loose piece at the break-apart
HARVOK_SPEED = 1.5                   # walking speed at the start of the game (units a second)
RAGDOLL_TILT = 40                    # degrees the fresh ragdoll leans back, so that he falls over
RAGDOLL_MASS = {                     # per piece. Heavy boots, a light top: his weight sits at his knees,
                                     # so whatever lifts him under the middle or higher swings his feet
                                     # down and his head up, never the other way. The bottle weighs
                                     # enough that its push throws it in an arc on the screen
    "hips": 0.6, "torso": 0.8, "head": 0.4, "hat": 0.08, "bottle": 1.0,
    "arm_upper": 0.15, "arm_lower": 0.15, "leg_upper": 1.2, "leg_lower": 2.5,
}
RAGDOLL_MAX_SPEED = 3.0              # units a second: a flick of the finger lifts him, never throws him
RAGDOLL_UPRIGHT = {"torso": 12, "leg_lower": 6}  # N·m turning his chest and shins back upright: a dazed man finds
                                     # his feet once the line holds him up, but cannot stand up alone
RAGDOLL_LINEAR_DRAG = 4.0            # thick air: he settles where the line props him instead of bouncing off
RAGDOLL_ANGULAR_DRAG = 12.0          # and rises to his feet without swinging past them
RAGDOLL_BOUNCINESS = 0.05
RAGDOLL_FRICTION = 1.2               # his pieces' grip; a pair grips by the geometric mean of its two
FLOOR_FRICTION = 2.0                 # the pavement's, so that his feet stay put while he is levered up
JOINT_LIMITS = {                     # degrees, the piece's turn against its parent (+ is counter-clockwise)
    "torso": (-6, 6),                # a stiff waist, hips and knees: lifted by the shoulders he rises
                                     # like a plank on his feet and can lean on the line
    "head": (-30, 30),
    "hat": (-12, 12),
    "arm_upper": (-60, 150),
    "arm_lower": (0, 120),           # the elbow bends forward only
    "leg_upper": (-6, 10),
    "leg_lower": (-6, 0),            # the knee bends back only
}
LINE_PUSH_RADIUS = 0.3               # the solid circle that props him up
LINE_PUSH_FRICTION = 1.0             # how well the pushing circle holds what it lifts
LINE_LIFTS_ONLY = True               # it holds up what lies on it and passes through what it meets
                                     # from the side, so that a stroke along under him lifts him
                                     # instead of shoving him down the street
LINE_STRIKE_RADIUS = 0.3             # the trigger circle that strikes enemies
TRAIL_TIME = 0.35                    # seconds the finger's stroke stays visible
TRAIL_WIDTH = 0.16
BAR_HEIGHT = 1.5                     # PassOutBar.posY, where the bar floats

# ---------------------------------------------------------------------------------------------
LAYER_FILE = os.path.join(generate.ASSETS, "physics", "layers.json")
PIECE_NAMES = {                      # rig piece -> object name in the ragdoll
    "torso": "torso_ragdoll_Player", "head": "Head_ragdoll_Player", "hat": "Hat_ragdoll_Player",
    "bottle": "beer_bottle",
    "arm_upper": "ArmUpper_ragdoll_Player", "arm_lower": "ArmLower_ragdoll_Player",
    "arm_upper_b": "ArmUpperBack_ragdoll_Player", "arm_lower_b": "ArmLowerBack_ragdoll_Player",
    "leg_upper": "LegUpper_ragdoll_Player", "leg_lower": "LegLower_ragdoll_Player",
    "leg_upper_b": "LegUpperBack_ragdoll_Player", "leg_lower_b": "LegLowerBack_ragdoll_Player",
}
RED = [0.93, 0.3, 0.25, 1]
GREEN = [0.61, 0.89, 0.42, 1]
DIM = [0, 0, 0, 0.6]
NIGHT = [0.07, 0.06, 0.12, 1]
OUTLINE = [0.1, 0.11, 0.17, 1]       # the palette's darkest, round text that stands on the street
DEATH_FILL = [142, 79, 160, 255]     # violet; the warning glow keeps its green (79) and turns it red
UI_PIXEL = 5                         # reference pixels per sprite pixel for the HUD's pictures
BAR_PIXEL = 4                        # and for the pass-out bar
VERDICT_PIXEL = 2                    # and for the ending's verdict pictures


def layers():
    with open(LAYER_FILE, encoding="utf-8") as f:
        names = json.load(f)["names"]
    return {name: int(index) for index, name in names.items()}


L = layers()


def rounded(v):
    return [round(x, 4) for x in v]


# ---------------------------------------------------------------------------------------------
# Templates.
def base_name(piece):
    return piece[:-2] if piece.endswith("_b") else piece


def upright(piece):
    torque = RAGDOLL_UPRIGHT.get(base_name(piece), 0)
    return {"uprightTorque": torque} if torque else {}


def ragdoll_piece(piece, info, rig):
    """One body piece: picture, body, collider at the fill's size, a pin to its parent piece."""
    name = PIECE_NAMES[piece]
    w, h = info["size"]
    collider = comp("CircleCollider", radius=round(min(w, h) / 2, 4), friction=RAGDOLL_FRICTION) if piece == "head" \
        else comp("BoxCollider", size=rounded((w, h)), friction=RAGDOLL_FRICTION)
    components = [
        comp("SpriteRenderer", sprite=info["sprite"], sortingOrder=info["order"]),
        comp("Rigidbody", bodyType="Dynamic", mass=RAGDOLL_MASS[base_name(piece)], linearDrag=RAGDOLL_LINEAR_DRAG,
             angularDrag=RAGDOLL_ANGULAR_DRAG, bounciness=RAGDOLL_BOUNCINESS, maxSpeed=RAGDOLL_MAX_SPEED,
             **upright(piece)),
        collider,
    ]
    if info["parent"]:
        parent = rig[info["parent"]]
        joint = info["joint"]
        low, high = JOINT_LIMITS[base_name(piece)]
        components.append(comp(
            "HingeJoint", connectedBody="." if info["parent"] == "hips" else PIECE_NAMES[info["parent"]],
            anchor=rounded((joint[0] - info["centre"][0], joint[1] - info["centre"][1])),
            connectedAnchor=rounded((joint[0] - parent["centre"][0], joint[1] - parent["centre"][1])),
            useLimits=True, lowerAngle=low, upperAngle=high))
    if piece == "bottle":
        components.append(comp("beerDrop"))
    else:
        components.append(comp("CollisionDetect"))
    return obj(name, *components, layer=L["BonusRagdoll"], position=rounded(info["centre"]))


def ragdoll():
    """Bonus_Ragdoll: the hips are the root (with the body BoundaryBlock keeps on screen); every
    other piece is a direct child. The root's origin is at his feet, where Harvok stands."""
    rig = art.ragdoll_rig()
    hips = rig["hips"]
    w, h = hips["size"]
    children = [ragdoll_piece(p, rig[p], rig) for p in PIECE_NAMES]
    # The root's origin is at the feet, so the hips' picture hangs on a child at the hips.
    picture = obj("HipsPicture", comp("SpriteRenderer", sprite=hips["sprite"], sortingOrder=hips["order"]),
                  position=rounded(hips["centre"]))
    root = obj("Bonus_Ragdoll",
               comp("Rigidbody", bodyType="Dynamic", mass=RAGDOLL_MASS["hips"], linearDrag=RAGDOLL_LINEAR_DRAG,
                    angularDrag=RAGDOLL_ANGULAR_DRAG, bounciness=RAGDOLL_BOUNCINESS, maxSpeed=RAGDOLL_MAX_SPEED,
             **upright("hips")),
               comp("BoxCollider", size=rounded((w, h)), offset=rounded(hips["centre"]), friction=RAGDOLL_FRICTION),
               comp("CollisionDetect"),
               comp("BoundaryBlock", head=PIECE_NAMES["head"]),
               tag="Ragdoll", layer=L["BonusRagdoll"], rotation=RAGDOLL_TILT, children=[picture] + children)
    return {"object": root}


def line_trail():
    """The finger's stroke: a wide soft glow, a bright core and a glowing tip."""
    return {"object": obj("LineTrail",
                          comp("TrailRenderer", time=TRAIL_TIME, width=TRAIL_WIDTH * 2.2,
                               color=[0.37, 0.7, 0.94, 0.35], minVertexDistance=0.03, sortingOrder=20),
                          children=[
                              obj("Core", comp("TrailRenderer", time=TRAIL_TIME, width=TRAIL_WIDTH,
                                               color=[0.75, 0.97, 1, 0.9], minVertexDistance=0.03,
                                               sortingOrder=21)),
                              obj("Tip", comp("SpriteRenderer", sprite="line_tip", sortingOrder=22)),
                          ])}


def animated_effect(name, first_frame, controller, order, extra=(), **keys):
    return {"object": obj(name, comp("SpriteRenderer", sprite=first_frame, sortingOrder=order),
                          comp("Animator", controller=controller), *extra, **keys)}


def templates():
    return {
        "Bonus_Ragdoll": ragdoll(),
        "LineTrail": line_trail(),
        # Removed by the pass-out bar a second after it pops; it grows and fades meanwhile.
        "WakeUpEffect": animated_effect("WakeUpEffect", "wake_pop_0", "WakeUpPop", 30, [
            comp("EffectSprite", lifetime=1, startScale=1, endScale=1.6, startAlpha=1, endAlpha=0.2,
                 destroyOnEnd=False)]),
        # One on each loose piece, all at once: at 0.7 of the picture's size the eight still read as
        # one burst, without painting the middle of the screen over eight times.
        "BloodSplash": animated_effect("BloodSplash", "bonus_blood_0", "BloodSplash", 12, [comp("DestroyOverTime")],
                                       scale=[BLOOD_SPLASH_SCALE, BLOOD_SPLASH_SCALE]),
        "BlobSpark": animated_effect("BlobSpark", "blob_burst_0", "BlobBurst", 15, [comp("DestroyOverTime")]),
        "Blobproj": {"object": obj(
            "Blobproj", comp("Blobproj", spark="BlobSpark"),
            comp("SpriteRenderer", sprite="blob_0", sortingOrder=14), comp("Animator", controller="BlobDrop"),
            comp("Rigidbody", bodyType="Kinematic"), comp("CircleCollider", radius=0.16, isTrigger=True),
            tag="Enemy", layer=L["BonusEnemy"])},
    }


# ---------------------------------------------------------------------------------------------
# The scene's world.
def harvok():
    return obj("Harvok",
               comp("HarvokCtrl", harvokRender="Harvok/HarvokRender", ragDoll="Bonus_Ragdoll", blood="BloodSplash",
                    passOutBar="PassOutBar", speed=HARVOK_SPEED, setMoveDir=0),
               comp("Rigidbody", bodyType="Kinematic"),
               comp("BoxCollider", size=[0.42, 1.1], offset=[0, 0.55], isTrigger=True),
               tag="Player", layer=L["Harvok"], position=list(HARVOK_START), children=[
                   obj("HarvokRender", comp("SpriteRenderer", sprite="harvok_stand_0", sortingOrder=5),
                       comp("Animator", controller="HarvokBonus"), comp("HarvokAnim"), children=[
                           obj("Shadow", comp("SpriteRenderer", sprite="ground_shadow", sortingOrder=1,
                                              color=[1, 1, 1, 0.6]), position=[0, 0.02])]),
               ])


def pass_out_bar():
    """Floats over Harvok in the world; the fills lie in the frame's two slots."""
    w, h = art.BAR_W * BAR_PIXEL, art.BAR_H * BAR_PIXEL

    def slot(name, box, sprite, colour, amount):
        x0, y0, x1, y1 = box
        return obj(name, ui("UIImage", (0, 0), ((x1 - x0 + 1) * BAR_PIXEL, (y1 - y0 + 1) * BAR_PIXEL),
                            (x0 * BAR_PIXEL, y0 * BAR_PIXEL), (0, 0), sprite=sprite, color=colour, fillAmount=amount,
                            raycastTarget=False))

    return obj("PassOutBar", comp("Canvas", sortingOrder=1, worldSpace=True),
               comp("PassOutBar", _harvok="Harvok", wakeUpEffect="WakeUpEffect", fill="PassOutBar/Frame/Fill",
                    fill2="PassOutBar/Frame/Fill2"),
               position=[HARVOK_START[0], BAR_HEIGHT], children=[
                   obj("Frame", ui("UIImage", (0.5, 0.5), (w, h), sprite="bar_frame", color=WHITE,
                                   raycastTarget=False), children=[
                       slot("Fill", art.SLOT_UP, "bar_fill_up", WHITE, 0),
                       slot("Fill2", art.SLOT_DEATH, "bar_fill_tint", [c / 255 for c in DEATH_FILL], 1),
                   ]),
               ])


def player_line():
    """The finger's line: a kinematic body moved by position, pushing with Ccol, striking with Ecol.
    Ecol is solid: the enemies' triggers still meet it as trigger contacts, the blob boss as a solid
    collision that knocks it away, and the brute's hit box, solid while shielded, takes no hit."""
    return obj("PlayerLine",
               comp("Line", trail="LineTrail", _tr="PlayerLine", _eCol="PlayerLine/Ecol", _cCol="PlayerLine/Ccol"),
               comp("Rigidbody", bodyType="Kinematic"),
               comp("TrailRenderer", enabled=False, time=TRAIL_TIME, width=TRAIL_WIDTH, color=[0.75, 0.97, 1, 0.9]),
               position=[0, -3], children=[
                   obj("Ccol", comp("CircleCollider", radius=LINE_PUSH_RADIUS, friction=LINE_PUSH_FRICTION,
                                    liftsOnly=LINE_LIFTS_ONLY), tag="Ccol",
                       layer=L["LinePush"]),
                   obj("Ecol", comp("CircleCollider", radius=LINE_STRIKE_RADIUS), tag="Ecol",
                       layer=L["LineStrike"]),
               ])


# Where enemies enter: along the top of the view, over the field the zig-zaggers sweep (x from
# -2.8 to 2.8), and high on both sides, so that a faller from a side is in view for well over a
# second and a chaser has a way to go. Divers take a point's x and patrol at 2.5 or 2.8.
SPAWN_POINTS = [(-3.0, 3.45), (-1.0, 3.5), (1.0, 3.5), (3.0, 3.45), (-4.0, 3.0), (4.0, 3.0), (-4.0, 2.3),
                (4.0, 2.3)]
# The spawner's templates by index: the enemies, the bosses and the bad ending's pursuer.
ENEMIES = ["Enemy01", "Boss01", "Enemy02", "Boss02", "Robo01", "Boss03", "BossDeath"]


def spawner():
    return obj("EnemySpawner", comp("SpawnEnemy", Enemies=ENEMIES), children=[
        obj("SpawnPoint%d" % i, position=list(p)) for i, p in enumerate(SPAWN_POINTS)])


# ---------------------------------------------------------------------------------------------
# The bonus HUD: reference pixels of the 1280x720 canvas, anchors from the top left.
def backdrop(color=DIM):
    """Dims the game behind a screen and keeps the pointer off it."""
    return image("Backdrop", (0.5, 0.5), (1280, 720), "pixel", color, raycast=True)


def hud_call(method):
    return [bind("_UIManagerB", "UIManagerB", method)]


def counter(name, anchor, pivot, offset, icon, text_name):
    return image(name, anchor, (250, 84), "ui_plate", offset=offset, pivot=pivot, children=[
        image("Icon", (0, 0.5), (64, 64), icon, offset=(14, 0), pivot=(0, 0.5)),
        text(text_name, (0, 0.5), (150, 70), "0", 52, offset=(88, 0), pivot=(0, 0.5), alignment="left"),
    ])


def in_game():
    scores = obj("ScoreDisplay", children=[
        counter("Drinks", (0, 0), (0, 0), (24, 20), "ui_drink", "DrinkScore"),
        counter("Kills", (1, 0), (1, 0), (-24, 20), "ui_kill", "KillScore"),
    ])
    # Outlined rather than on a plate, so that nothing is left on the screen while it blinks off.
    info = obj("InfoText", ui("UIText", (0.5, 0.23), (640, 110), text="Get Ready", fontSize=76, color=GOLD,
                              outline=OUTLINE, raycastTarget=False))
    return obj("InGame", comp("Canvas", sortingOrder=0), children=[scores, info])


def instructions():
    panel = image("Panel", (0.5, 0.5), (1120, 650), "ui_panel_solid", children=[
        text("Title", (0.5, 0.1), (1000, 80), "KEEP HARVOK ALIVE", 60, GOLD),
        image("Picture", (0.5, 0.45), (96 * UI_PIXEL, 54 * UI_PIXEL), "ui_instruction"),
        text("Rule", (0.5, 0.76), (1080, 48), "Push up under his shoulders and hold him \u2014 swipe fast to strike enemies",
             25),
        button("Start", (0.5, 0.89), (320, 96), (0, 0), "START", hud_call("InstructionStartButton"), font=40),
    ])
    return screen("InstructionDisplay", 5, [backdrop(), panel])


def game_over():
    panel = image("Panel", (0.5, 0.5), (800, 460), "ui_panel_solid", children=[
        text("Title", (0.5, 0.28), (700, 130), "GAME OVER", 104, RED),
        text("Hint", (0.5, 0.5), (700, 40), "Harvok is gone. Try again?", 28),
        button("Retry", (0.3, 0.76), (280, 96), (0, 0), "RETRY", hud_call("RetryButton"), font=36),
        button("Quit", (0.7, 0.76), (280, 96), (0, 0), "QUIT", hud_call("QuitButton"), font=36),
    ])
    return screen("GameOverDisplay", 10, [backdrop(), panel], active=False)


def verdict_pictures(sprite, size):
    """The verdict's picture on either side of its line, shown and hidden with it."""
    w, h = size[0] * VERDICT_PIXEL, size[1] * VERDICT_PIXEL
    return [image("Picture%s" % side, (0.5 + sign * 0.5, 0.5), (w, h), sprite, offset=(sign * (w / 2 + 8), 0))
            for side, sign in (("L", -1), ("R", 1))]


def congrats():
    """Play goes on behind the ending panel, so it keeps to the top of the screen, between the
    counters, and lets the pointer through: a stroke across it still lifts Harvok, and CONTINUE
    sits well above where the line lifts him (the pavement up to about 1.5 units)."""
    panel = image("Panel", (0.5, 0), (720, 300), "ui_panel_solid", offset=(0, 16), pivot=(0.5, 0), children=[
        text("Title", (0.5, 0.13), (680, 56), "ALL BOSSES BEATEN!", 44, GOLD),
        text("DrinkLabel", (0.53, 0.33), (320, 40), "Harvok's drinks", 28, pivot=(1, 0.5), alignment="right"),
        text("DrinkResult", (0.56, 0.33), (180, 64), "0", 56, GOLD, pivot=(0, 0.5), alignment="left"),
        text("GoodEnd", (0.5, 0.56), (540, 40), "A legend of the bar! The night goes on.", 22, GREEN,
             children=verdict_pictures("ending_good", (36, 30))),
        text("BadEnd", (0.5, 0.56), (540, 40), "Too sober! Death itself comes for Harvok...", 22, RED,
             children=verdict_pictures("ending_bad", (34, 40))),
        button("Continue", (0.5, 0.83), (300, 90), (0, 0), "CONTINUE", hud_call("ContinueButton"), font=34),
    ])
    dim = image("Backdrop", (0.5, 0.5), (1280, 720), "pixel", DIM)
    return screen("CongratsDisplay", 8, [dim, panel], active=False)


def hud():
    root = "_UIManagerB/"
    return obj("_UIManagerB", comp("UIManagerB",
                                   scoreDisplay=root + "InGame/ScoreDisplay",
                                   InstructionDisplay=root + "InstructionDisplay",
                                   inGameDisplay=root + "InGame",
                                   gameOverDisplay=root + "GameOverDisplay",
                                   CongratsDisplay=root + "CongratsDisplay",
                                   GoodEnd=root + "CongratsDisplay/Panel/GoodEnd",
                                   BadEnd=root + "CongratsDisplay/Panel/BadEnd",
                                   drinkScore=root + "InGame/ScoreDisplay/Drinks/DrinkScore",
                                   killScore=root + "InGame/ScoreDisplay/Kills/KillScore",
                                   infoText=root + "InGame/InfoText",
                                   DrinkResult=root + "CongratsDisplay/Panel/DrinkResult",
                                   continueButton=root + "CongratsDisplay/Panel/Continue"),
               children=[in_game(), instructions(), game_over(), congrats()])


def bonus_scene():
    objects = managers() + [
        camera(),
        obj("Background01", comp("SpriteRenderer", sprite="Background01", sortingOrder=-10), tag="BG",
            position=[0, 0]),
        obj("Floor", comp("BoxCollider", size=[16, 1], offset=[0, -0.5], friction=FLOOR_FRICTION), tag="Floor",
            layer=L["BonusFloor"]),
        harvok(),
        pass_out_bar(),
        player_line(),
        spawner(),
        hud(),
        # Last, so that Harvok and the HUD have registered before its first frame.
        obj("BonusGameManager", comp("BonusGameManager", _UI="_UIManagerB", playerLine="PlayerLine")),
    ]
    return {"index": 3, "objects": objects}


# ---------------------------------------------------------------------------------------------
def assets():
    """Every file this generator makes: {path under assets/: data}."""
    files = {"scenes/bonus.json": bonus_scene()}
    files.update({"templates/%s.json" % name: data for name, data in templates().items()})
    return files


if __name__ == "__main__":
    generate.run(sys.modules[__name__])
