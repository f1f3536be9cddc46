#!/usr/bin/env python3
"""Writes the bonus game's enemy templates (assets/templates/Enemy01.json, Enemy01_Dead.json,
Enemy02.json, Robo01.json, Robo01_Dead.json, EnemyHitFx.json, RoboHitFx.json).

Every enemy is a kinematic body moved by its position with a trigger collider tagged "Enemy" on
the BonusEnemy layer: the line's striking circle and Harvok (standing or as a ragdoll) meet it,
the floor and the other enemies do not. The remains are loose pieces on the BonusDebris layer,
which meets only the floor. The pieces are placed from make_enemy_sprites.remains_rig(), so each
sits where the picture it was cut from put it. Run it after editing, and commit its output.
"""
import sys

import make_enemy_sprites as art
from assetlib import generate
from assetlib.scene import comp, obj
from make_bonus_scene import layers

L = layers()
ORDER = 13          # enemies draw over Harvok and his ragdoll, under the line
FX_ORDER = 16
IMP_RADIUS = 0.22   # the imp's body, wings left out
BAT_BOX = [0.62, 0.36]
ROBO_BOX = [0.5, 0.92]
IMP_HALF_GRAVITY = 0.5  # the halves drop a little while they fade
IMP_HALF_TILT = 14      # degrees each half leans out as it breaks away
IMP_HALF_GAP = 0.05     # and the units it stands off from the crack
IMP_HALF_LIFE = 0.7     # as long as DestroyOverTime keeps the remains
ROBO_PART_MASS = {"head": 0.8, "body": 1.2, "legs": 1.0}
# The spin Explode gives is far more than such small pieces can show: they whirl at the physics'
# top turning speed, and the drag winds them down within about half a second.
ROBO_PART_ANGULAR_DRAG = 5


def rounded(v):
    return [round(x, 4) for x in v]


def enemy_body(collider):
    return [comp("Rigidbody", bodyType="Kinematic"), collider]


def enemy01():
    return {"object": obj(
        "Enemy01",
        comp("Enemy01", _dead="Enemy01_Dead", _hitFx="EnemyHitFx", changeColor=True, _fall=True, _zigZag=False,
             _target=False, speed=2, zigZagSpeed=2),
        comp("SpriteRenderer", sprite="enemy01_fly_0", sortingOrder=ORDER),
        comp("Animator", controller="Enemy01"),
        *enemy_body(comp("CircleCollider", radius=IMP_RADIUS, isTrigger=True)),
        tag="Enemy", layer=L["BonusEnemy"], children=[
            # The eyes are not tinted with the body, so they glow whatever its colour.
            obj("Eyes", comp("SpriteRenderer", sprite="enemy01_eyes_0", sortingOrder=ORDER + 1),
                comp("Animator", controller="Enemy01Eyes")),
        ])}


def enemy01_dead():
    """The imp's two halves, tinted by the enemy as it dies; they tip apart, drop and fade."""
    rig = art.remains_rig()

    def half(name, tilt, side):
        info = rig[name]
        x, y = info["centre"]
        return obj(name, comp("SpriteRenderer", sprite=info["sprite"], sortingOrder=ORDER),
                   comp("Rigidbody", bodyType="Dynamic", gravityScale=IMP_HALF_GRAVITY, mass=0.3, angularDrag=1),
                   comp("BoxCollider", size=rounded(info["size"])),
                   comp("EffectSprite", lifetime=IMP_HALF_LIFE, destroyOnEnd=False),
                   layer=L["BonusDebris"], position=rounded((x + side * IMP_HALF_GAP, y)), rotation=tilt)

    return {"object": obj("Enemy01_Dead", comp("DestroyOverTime"), children=[
        half("breakL", IMP_HALF_TILT, -1), half("breakR", -IMP_HALF_TILT, 1)])}


def enemy02():
    return {"object": obj(
        "Enemy02",
        comp("Enemy02", unitType=0, hitFx="EnemyHitFx", speedY=1, speedX=1, moveY=True, moveX=True),
        comp("SpriteRenderer", sprite="enemy02_fly_0", sortingOrder=ORDER),
        comp("Animator", controller="Enemy02"),
        *enemy_body(comp("BoxCollider", size=BAT_BOX, isTrigger=True)),
        tag="Enemy", layer=L["BonusEnemy"])}


def robo01():
    """The walker: its origin at its feet, on the ground line; the picture on "RoboRender"."""
    return {"object": obj(
        "Robo01",
        comp("Robo01", deadspawn="Robo01_Dead", hitFx="RoboHitFx", left=False),
        *enemy_body(comp("BoxCollider", size=ROBO_BOX, offset=[0, ROBO_BOX[1] / 2], isTrigger=True)),
        tag="Enemy", layer=L["BonusEnemy"], children=[
            obj("RoboRender", comp("SpriteRenderer", sprite="robo01_walk_0", sortingOrder=ORDER),
                comp("Animator", controller="Robo01")),
        ])}


def robo01_dead():
    """Head, body and legs: Explode throws the first left, the second right and hops the third."""
    rig = art.remains_rig()

    def part(name):
        info = rig["robo_" + name]
        return obj(name.capitalize(), comp("SpriteRenderer", sprite=info["sprite"], sortingOrder=ORDER),
                   comp("Rigidbody", bodyType="Dynamic", mass=ROBO_PART_MASS[name],
                        angularDrag=ROBO_PART_ANGULAR_DRAG, bounciness=0.3),
                   comp("BoxCollider", size=rounded(info["size"])),
                   layer=L["BonusDebris"], position=rounded(info["centre"]))

    return {"object": obj("Robo01_Dead", comp("Explode"), children=[part(n) for n in ("head", "body", "legs")])}


def effect(name, first_frame, controller):
    return {"object": obj(name, comp("SpriteRenderer", sprite=first_frame, sortingOrder=FX_ORDER),
                          comp("Animator", controller=controller), comp("DestroyOverTime"))}


def assets():
    """Every file this generator makes: {path under assets/: data}."""
    templates = {
        "Enemy01": enemy01(),
        "Enemy01_Dead": enemy01_dead(),
        "Enemy02": enemy02(),
        "Robo01": robo01(),
        "Robo01_Dead": robo01_dead(),
        "EnemyHitFx": effect("EnemyHitFx", "enemy_hit_0", "EnemyHit"),
        "RoboHitFx": effect("RoboHitFx", "robo_hit_0", "RoboHit"),
    }
    return {"templates/%s.json" % name: data for name, data in templates.items()}


if __name__ == "__main__":
    generate.run(sys.modules[__name__])
