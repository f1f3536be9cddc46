#!/usr/bin/env python3
"""Checks that every #include in src/ follows the folder layers: the game's folders reach the
machine only through platform/, platform/ never includes the game, and inside platform/ each
folder includes only the ones below it. The few calls the game's design makes from one
subsystem into another are listed by file. Prints each include that breaks a rule; exit 1 if any."""
import pathlib
import re
import sys

SRC = pathlib.Path(__file__).resolve().parent.parent / "src"

# Folder -> the folders it may include (besides itself).
PLATFORM = {
    "platform/core": set(),
    "platform/store": {"platform/core"},
    "platform/device": {"platform/core"},
    "platform/physics": {"platform/core"},
    "platform/audio": {"platform/core", "platform/device"},
    "platform/input": {"platform/core", "platform/device"},
    "platform/render": {"platform/core", "platform/device"},
    "platform/ui": {"platform/core", "platform/device", "platform/input", "platform/render"},
    "platform/phone": {"platform/core", "platform/audio", "platform/device", "platform/input", "platform/render",
                       "platform/store", "platform/ui"},
}
PLATFORM["platform/app"] = set(PLATFORM)
# The web page's own files; only the browser test's hooks are code, reading what app/ serves.
PLATFORM["platform/web"] = {"platform/app", "platform/core"}
GAME_BASE = set(PLATFORM) - {"platform/app", "platform/web"}
GAME = {
    "services": GAME_BASE,
    "frontend": GAME_BASE | {"services"},
    "arcade": GAME_BASE | {"services"},
    "bonus": GAME_BASE | {"services"},
    "enemies": GAME_BASE | {"services", "bonus"},
}
LAYERS = {**PLATFORM, **GAME, ".": {"platform/app"}}

# The design's own calls between subsystems: (including file, included header).
DESIGN_CALLS = {
    ("arcade/GameManager.cpp", "frontend/HighScoreManager.h"),
    ("arcade/UIManager.cpp", "frontend/AdsManager.h"),
    ("services/AudioManager.cpp", "arcade/GameManager.h"),
    ("services/AudioManager.cpp", "bonus/BonusGameManager.h"),
    ("services/AudioManager.cpp", "bonus/HarvokCtrl.h"),
    ("bonus/BonusGameManager.cpp", "frontend/HighScoreManager.h"),
    ("bonus/UIManagerB.cpp", "frontend/AdsManager.h"),
    ("bonus/UIManagerB.cpp", "frontend/HighScoreManager.h"),
    ("bonus/BonusGameManager.cpp", "enemies/SpawnEnemy.h"),
    ("bonus/UIManagerB.cpp", "enemies/SpawnEnemy.h"),
    ("enemies/Boss03.cpp", "frontend/AchievementManager.h"),
}

# Only the platform reaches the libraries that talk to the machine.
MACHINE_HEADERS = re.compile(r'#include\s*<(SDL[^>]*|box2d/[^>]*|sqlite3\.h)>')
# The game reaches the phone's services through their interfaces, never their local stand-ins.
LOCAL_SERVICE = re.compile(r'platform/phone/Local')
LOCAL_INCLUDE = re.compile(r'#include\s*"([^"]+)"')


def folder_of(path: str) -> str:
    parts = path.split("/")
    if parts[0] == "platform" and len(parts) > 2:
        return "/".join(parts[:2])
    return parts[0] if len(parts) > 1 else "."


def main() -> int:
    problems = []
    for file in sorted(SRC.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        rel = file.relative_to(SRC).as_posix()
        here = folder_of(rel)
        allowed = LAYERS.get(here)
        if allowed is None:
            problems.append(f"{rel}: the folder {here} has no place in the layers")
            continue
        for number, line in enumerate(file.read_text().splitlines(), 1):
            if MACHINE_HEADERS.search(line) and not here.startswith("platform/"):
                problems.append(f"{rel}:{number}: game code includes a machine library: {line.strip()}")
            match = LOCAL_INCLUDE.search(line)
            if not match:
                continue
            target = folder_of(match.group(1))
            if here in GAME and LOCAL_SERVICE.match(match.group(1)):
                problems.append(f"{rel}:{number}: game code reaches a local service instead of its interface: "
                                f"{match.group(1)}")
                continue
            if target == here or target in allowed or (rel, match.group(1)) in DESIGN_CALLS:
                continue
            problems.append(f"{rel}:{number}: {here} may not include {match.group(1)}")
    for problem in problems:
        print(problem)
    print(f"{len(problems)} include(s) break the folder layers" if problems else "the folder layers hold")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
