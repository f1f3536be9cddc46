#!/usr/bin/env python3
"""Writes every generated file under assets/ from its generator; with --check, only compares them.

    python3 tools/make_assets.py           # regenerate everything
    python3 tools/make_assets.py --check   # exit 1, naming each file that differs from its generator

Needs nothing but Python 3's standard library. The test suite runs the check.
"""
import os
import sys

sys.dont_write_bytecode = True  # a check leaves the tree as it found it
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the generators, also under python3 -P

import make_arcade_scene  # noqa: E402
import make_arcade_sprites  # noqa: E402
import make_bonus_scene  # noqa: E402
import make_bonus_sprites  # noqa: E402
import make_boss_sprites  # noqa: E402
import make_boss_templates  # noqa: E402
import make_enemy_sprites  # noqa: E402
import make_enemy_templates  # noqa: E402
import make_front_scenes  # noqa: E402
import make_front_sprites  # noqa: E402
import make_overlays  # noqa: E402
import make_pause_menu  # noqa: E402
from assetlib import generate  # noqa: E402

GENERATORS = [make_arcade_scene, make_front_scenes, make_overlays, make_pause_menu, make_bonus_scene,
              make_enemy_templates, make_boss_templates, make_arcade_sprites, make_front_sprites, make_bonus_sprites, make_enemy_sprites,
              make_boss_sprites]

if __name__ == "__main__":
    generate.run(*GENERATORS, everything=True)
