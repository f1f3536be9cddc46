#!/usr/bin/env python3
"""Measures the game as a player starts it: time to the first frame, peak memory, headless speed.

    bench/measure_game.py BINARY [--scenes 0,1,2,3] [--repeat 5] [--window] [--headless]
                          [--speed-frames 60000] [--json]

Each figure is the median of the repeats. The runs share one data folder, started by a warm-up
run, so that they start as a player's later launches do (sounds already in the cache). Start-up is the wall time of a run that stops after its
first frame (so it includes closing down); peak memory is the maximum resident set size that
/usr/bin/time reports. Windowed runs need a display (DISPLAY) and play sound on SDL's dummy audio
driver unless SDL_AUDIODRIVER is set. Speed is game seconds per wall second of a headless arcade
round of --speed-frames frames at 60 a second. Other scripts import run_once() and measure().
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(os.path.dirname(HERE), "assets")


def run_once(binary, scene, frames, headless, data, assets=ASSETS):
    """One run on the data folder data; returns (wall seconds, peak RSS in KiB)."""
    with tempfile.NamedTemporaryFile("r", suffix=".time") as report:
        cmd = ["/usr/bin/time", "-f", "%e %M", "-o", report.name, binary, "--scene", str(scene),
               "--frames", str(frames), "--data-dir", data, "--assets", assets]
        if headless:
            cmd.append("--headless")
        env = dict(os.environ)
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        wall, rss = report.read().split()[-2:]
        return float(wall), int(rss)


def measure(binary, scenes, repeat, window, headless, speed_frames):
    """The medians by name: startup_s/<mode>/<scene>, rss_kib/<mode>/<scene>, headless_speed."""
    data = tempfile.mkdtemp(prefix="harvok-measure-")
    if window:
        run_once(binary, 0, 300, False, data)
    runs = {}
    modes = (["window"] if window else []) + (["headless"] if headless else [])
    # Interleaved, so that a slow moment of the machine spreads over every figure.
    for _ in range(repeat):
        for mode in modes:
            for scene in scenes:
                wall, rss = run_once(binary, scene, 1, mode == "headless", data)
                runs.setdefault(f"startup_s/{mode}/{scene}", []).append(wall)
                # Memory over a few seconds of play, where every clip has been made.
                _, rss = run_once(binary, scene, 300, mode == "headless", data)
                runs.setdefault(f"rss_kib/{mode}/{scene}", []).append(rss)
    out = {name: statistics.median(values) for name, values in runs.items()}
    if speed_frames:
        walls = [run_once(binary, 2, speed_frames, True, data)[0] for _ in range(max(1, repeat // 2))]
        out["headless_speed"] = speed_frames / 60.0 / max(statistics.median(walls), 1e-3)
    shutil.rmtree(data, ignore_errors=True)
    return out


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("binary")
    p.add_argument("--scenes", default="0,1,2,3")
    p.add_argument("--repeat", type=int, default=5)
    p.add_argument("--window", action="store_true", help="windowed runs (default: both)")
    p.add_argument("--headless", action="store_true", help="headless runs (default: both)")
    p.add_argument("--speed-frames", type=int, default=60000, help="0 skips the speed run")
    p.add_argument("--json", action="store_true")
    a = p.parse_args()
    both = not a.window and not a.headless
    scenes = [int(s) for s in a.scenes.split(",") if s]
    out = measure(a.binary, scenes, a.repeat, a.window or both, a.headless or both, a.speed_frames)
    if a.json:
        json.dump(out, sys.stdout, indent=1, sort_keys=True)
        print()
    else:
        for name in sorted(out):
            print(f"{name:28} {out[name]:.3f}" if isinstance(out[name], float) else f"{name:28} {out[name]}")


if __name__ == "__main__":
    main()
