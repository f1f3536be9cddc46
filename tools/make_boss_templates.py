#!/usr/bin/env python3
"""Writes the bonus game's boss templates (assets/templates/Boss01.json, Boss02.json, Boss03.json,
BossDeath.json, their effects BossSparks.json, Boss01Burst.json, Boss02Blood.json, UFOBlast.json and
the saucer's wreck Boss03_Wreck.json).

The brute, the saucer and the pursuer are kinematic bodies moved by their position, with a trigger
collider tagged "Enemy" on the BonusEnemy layer, like the other enemies. The blob is a dynamic body
on the BonusBoss layer, which meets only the floor and the line's striking circle: it bounces on
the pavement and is knocked about by the line, while its "HitBox" child, a trigger tagged "Enemy"
on the BonusEnemy layer, is what harms Harvok; its shadow on the pavement shows where it comes down,
and it bounces off the top of the view and the HUD's score plates. Before each swoop the saucer
flashes for SWOOP_TELL seconds and marks on the pavement where it will come down. The wreck falls
on the BonusDebris layer, drawn behind Harvok, and lands beside him.
Run it after editing, and commit its output.
"""
import sys

from assetlib import generate
from assetlib.scene import comp, obj
from make_bonus_scene import layers

L = layers()
ORDER = 13           # bosses draw with the enemies: over Harvok, under the line
FX_ORDER = 16
SHADOW_ORDER = 2     # on the pavement: over the street, under Harvok (4 to 11)
MARK_ORDER = 12      # the swoop's mark shows over a Harvok lying in it
WRECK_ORDER = 3      # the wreck lies on the pavement behind him

BRUTE_BOX = [1.0, 1.3]           # the brute's chest and head, the wings and fists left out
BRUTE_BOX_OFFSET = [0, 0.05]
BRUTE_LIVES = 3                  # hits before the killing one, at the first difficulty
BRUTE_SPEED = 1
BLOB_RADIUS = 0.6                # the body that bounces
BLOB_HARM_RADIUS = 0.52          # the part that touches Harvok, a little inside the outline
BLOB_GRAVITY = 0.55              # a slow, floaty drop the line can keep up with
BLOB_BOUNCINESS = 1              # it keeps bouncing as high as it was dropped from
BLOB_MASS = 1
BLOB_MAX_SPEED = 8               # a swipe that bats it again as it is knocked back throws it no faster
                                 # than the eye can follow to where it comes down
BLOB_LIVES = 3
SAUCER_BOX = [2.0, 0.55]
SAUCER_BOX_OFFSET = [0, -0.12]
SAUCER_LIVES = 5
SAUCER_MAX_WAIT = 5              # the longest wait between swoop changes at the start
SWOOP_TELL = 0.35                # it holds and flashes before each swoop: at its fastest (6) the
                                 # swoop then reaches a lying Harvok about 0.65 s after the flash
WRECK_BOX = [2.2, 0.45]
WRECK_FRICTION = 1.5             # it skids only a little once down
WRECK_CLEARANCE = 0.3            # the gap it leaves beside Harvok
WRECK_LANDING_RANGE = 2.6        # and it lands well inside the view
REAPER_BOX = [0.7, 1.25]


def kinematic_enemy(collider):
    return [comp("Rigidbody", bodyType="Kinematic"), collider]


def boss01():
    """The brute: its shield a child, shown by the code only while it is up."""
    return {"object": obj(
        "Boss01",
        comp("Boss01", shield="Shield", fx="Boss01Burst", fxSparks="BossSparks", projectile1="Blobproj",
             difficultyLvl=0, lives=BRUTE_LIVES, speed=BRUTE_SPEED),
        comp("SpriteRenderer", sprite="boss01_run_0", sortingOrder=ORDER),
        comp("Animator", controller="Boss01"),
        *kinematic_enemy(comp("BoxCollider", size=BRUTE_BOX, offset=BRUTE_BOX_OFFSET, isTrigger=True)),
        tag="Enemy", layer=L["BonusEnemy"], children=[
            obj("Shield", comp("SpriteRenderer", sprite="boss_shield_0", sortingOrder=ORDER + 1),
                comp("Animator", controller="BossShield"), comp("Shield", setTime=0.2)),
        ])}


def boss02():
    """The blob: a solid ball that bounces, with its harmful part a trigger child."""
    return {"object": obj(
        "Boss02",
        comp("Boss02", hitBox="HitBox", blood="Boss02Blood", lives=BLOB_LIVES, bornIntro=True, shadow="Shadow",
             keepInView=True),
        comp("SpriteRenderer", sprite="boss02_bounce_0", sortingOrder=ORDER),
        comp("Animator", controller="Boss02"),
        comp("Rigidbody", bodyType="Dynamic", mass=BLOB_MASS, gravityScale=BLOB_GRAVITY, bounciness=BLOB_BOUNCINESS,
             linearDrag=0, fixedRotation=True, maxSpeed=BLOB_MAX_SPEED),
        comp("CircleCollider", radius=BLOB_RADIUS, friction=0),
        layer=L["BonusBoss"], children=[
            obj("HitBox", comp("CircleCollider", radius=BLOB_HARM_RADIUS, isTrigger=True), tag="Enemy",
                layer=L["BonusEnemy"]),
            obj("Shadow", comp("SpriteRenderer", sprite="boss02_shadow", sortingOrder=SHADOW_ORDER),
                position=[0, -2.78]),
        ])}


def boss03():
    """The saucer: its picture on "UFORender"; the chasers it lets loose are imps."""
    return {"object": obj(
        "Boss03",
        comp("Boss03", minion="Enemy01", hitFx="UFOBlast", deadObj="Boss03_Wreck", lives=SAUCER_LIVES,
             maxRng=SAUCER_MAX_WAIT, swoopTell=SWOOP_TELL, swoopMark="SwoopMark"),
        *kinematic_enemy(comp("BoxCollider", size=SAUCER_BOX, offset=SAUCER_BOX_OFFSET, isTrigger=True)),
        tag="Enemy", layer=L["BonusEnemy"], children=[
            obj("UFORender", comp("SpriteRenderer", sprite="boss03_fly_0", sortingOrder=ORDER),
                comp("Animator", controller="Boss03")),
            obj("SwoopMark", comp("SpriteRenderer", sprite="boss03_swoop_mark", sortingOrder=MARK_ORDER),
                active=False, position=[0, -2.53]),
        ])}


def boss03_wreck():
    """What is left of the saucer: it drops onto the pavement beside Harvok, lands flat and stays."""
    return {"object": obj(
        "Boss03_Wreck", comp("SpriteRenderer", sprite="boss03_wreck", sortingOrder=WRECK_ORDER),
        comp("Rigidbody", bodyType="Dynamic", mass=3, angularDrag=2, bounciness=0.1, fixedRotation=True),
        comp("BoxCollider", size=WRECK_BOX, offset=[0, -0.2], friction=WRECK_FRICTION),
        comp("WreckFall", clearance=WRECK_CLEARANCE, landingRange=WRECK_LANDING_RANGE),
        layer=L["BonusDebris"])}


def boss_death():
    """The pursuer of the bad ending."""
    return {"object": obj(
        "BossDeath", comp("BossDeath"),
        comp("SpriteRenderer", sprite="boss_death_0", sortingOrder=ORDER),
        comp("Animator", controller="BossDeath"),
        *kinematic_enemy(comp("BoxCollider", size=REAPER_BOX, isTrigger=True)),
        tag="Enemy", layer=L["BonusEnemy"])}


def effect(name, first_frame, controller):
    return {"object": obj(name, comp("SpriteRenderer", sprite=first_frame, sortingOrder=FX_ORDER),
                          comp("Animator", controller=controller), comp("DestroyOverTime"))}


def assets():
    """Every file this generator makes: {path under assets/: data}."""
    templates = {
        "Boss01": boss01(),
        "Boss02": boss02(),
        "Boss03": boss03(),
        "Boss03_Wreck": boss03_wreck(),
        "BossDeath": boss_death(),
        "BossSparks": effect("BossSparks", "boss_sparks_0", "BossSparks"),
        "Boss01Burst": effect("Boss01Burst", "boss01_burst_0", "Boss01Burst"),
        "Boss02Blood": effect("Boss02Blood", "boss02_blood_0", "Boss02Blood"),
        "UFOBlast": effect("UFOBlast", "ufo_blast_0", "UFOBlast"),
    }
    return {"templates/%s.json" % name: data for name, data in templates.items()}


if __name__ == "__main__":
    generate.run(sys.modules[__name__])
