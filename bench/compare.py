#!/usr/bin/env python3
"""Measures the game side by side with the bare SDL2 + Box2D loop (bench/bare/bare_loop.cpp).

Every measurement is a pair of runs, the game's and the bare loop's; the pairs of one round are
shuffled, the rounds repeated, and the medians compared:

  start-up      exec (a clock read by this launcher just before it) to the first frame presented,
                each scene against an empty window, and against the bare loop's first frame of its
                sprites ("drawn")
  peak RSS      the arcade round against the bare loop drawing its sprites, in a window and headless
  private       the same runs' private dirty memory at their end (pages written by the run alone:
                heap, stacks, data, relocations; not the code shared with the files)
  pixels        the median pixels a frame filled, each scene against the bare loop, and against
                the window's area (1280x720)

    bench/compare.py [--build build/dev] [--runs 7] [--frames 300] [--only start-up] [--realtime]

On a busy machine, --realtime runs both programs (and should be given the display server too, with
chrt -f -p 20 PID) under the real-time scheduler, so that other work does not stretch the times.

Needs a display (DISPLAY, e.g. an Xvfb server); sound goes to SDL's dummy driver.
"""
import argparse
import os
import random
import re
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WINDOW_AREA = 1280 * 720
SCENES = [0, 1, 2, 3]


def run(cmd, env_extra, realtime=False):
    """Runs cmd to its end; returns (stderr text, the monotonic clock in ns just before its exec).

    The clock is read in the child after the fork, as the last thing before exec, so that a
    start-up counts from exec, as the player's launcher starts it, and includes the loading of the
    program and its libraries."""
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", HARVOK_TIMING="1", **env_extra)
    read_end, write_end = os.pipe()

    def stamp():
        os.write(write_end, str(time.monotonic_ns()).encode())

    if realtime:
        cmd = ["chrt", "-f", "10"] + cmd
    proc = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env, text=True,
                          preexec_fn=stamp)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        exec_ns = int(f.read() or 0)
    if proc.returncode != 0:
        sys.exit(f"failed ({proc.returncode}): {' '.join(cmd)}\n{proc.stderr}")
    return proc.stderr, exec_ns


def first_frame_ms(err, exec_ns):
    m = re.search(r"first frame presented after [\d.]+ ms \(monotonic (\d+) ns\)", err)
    return (int(m.group(1)) - exec_ns) / 1e6 if m and exec_ns else float("nan")


def memory_mib(err, which):
    """The run's own report at its end: 'private' dirty pages or 'peak RSS', in MiB."""
    m = re.search(r"memory: private dirty (\d+) KiB, peak RSS (\d+) KiB", err)
    if not m:
        return float("nan")
    return int(m.group(1 if which == "private" else 2)) / 1024.0


def median_pixels(err):
    m = re.search(r"filled pixels a frame: median (\d+)", err)
    return float(m.group(1)) if m else float("nan")


def max_pixels(err):
    m = re.search(r"filled pixels a frame: median \d+, max (\d+)", err)
    return float(m.group(1)) if m else float("nan")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(ROOT, "build", "dev"))
    ap.add_argument("--game", help="the game binary (default BUILD/harvok)")
    ap.add_argument("--bare", help="the bare loop (default BUILD/bench/bare_loop)")
    ap.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--frames", type=int, default=300)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--only", help="measure only the pairs whose names contain this text")
    ap.add_argument("--realtime", action="store_true", help="run under the real-time scheduler (chrt -f 10)")
    args = ap.parse_args()
    game = args.game or os.path.join(args.build, "harvok")
    bare = args.bare or os.path.join(args.build, "bench", "bare_loop")
    if "DISPLAY" not in os.environ:
        sys.exit("needs a display: start one (Xvfb :15 -screen 0 1280x720x24 &) and set DISPLAY")

    data = tempfile.mkdtemp(prefix="harvok-compare-")
    game_args = ["--data-dir", data, "--seed", "1", "--assets", args.assets]
    frames = str(args.frames)
    # name -> (command, what to read from the run)
    pairs = {}
    for s in SCENES:
        pairs[f"start-up scene {s}"] = (
            [game, "--scene", str(s), "--frames", "2"] + game_args,
            [bare, args.assets, "--empty"],
            "ms",
        )
        # The same first frame against the bare loop drawing its sprites: what drawing anything costs
        # the driver shows here, not in the line above.
        pairs[f"start-up scene {s} drawn"] = (
            [game, "--scene", str(s), "--frames", "2"] + game_args,
            [bare, args.assets, "--frames", "2"],
            "ms",
        )
        pairs[f"pixels scene {s}"] = (
            [game, "--scene", str(s), "--frames", frames] + game_args,
            [bare, args.assets, "--frames", frames],
            "pixels",
        )
    pairs["peak RSS window"] = (
        [game, "--scene", "2", "--frames", frames] + game_args,
        [bare, args.assets, "--frames", frames],
        "rss",
    )
    pairs["peak RSS headless"] = (
        [game, "--headless", "--scene", "2", "--frames", frames] + game_args,
        [bare, args.assets, "--headless", "--frames", frames],
        "rss",
    )
    pairs["private headless"] = (
        [game, "--headless", "--scene", "2", "--frames", frames] + game_args,
        [bare, args.assets, "--headless", "--frames", frames],
        "private",
    )
    pairs["private window"] = (
        [game, "--scene", "2", "--frames", frames] + game_args,
        [bare, args.assets, "--frames", frames],
        "private",
    )

    if args.only:
        pairs = {name: pair for name, pair in pairs.items() if args.only in name}
    results = {name: ([], []) for name in pairs}
    worst = {}  # the game's most pixels in any one frame
    rng = random.Random(args.seed)
    for r in range(args.runs):
        jobs = [(name, side) for name in pairs for side in (0, 1)]
        rng.shuffle(jobs)
        for name, side in jobs:
            cmd, kind = pairs[name][side], pairs[name][2]
            err, exec_ns = run(cmd, {}, args.realtime)
            value = {"ms": lambda: first_frame_ms(err, exec_ns), "pixels": lambda: median_pixels(err),
                     "rss": lambda: memory_mib(err, "peak"), "private": lambda: memory_mib(err, "private")}[kind]()
            results[name][side].append(value)
            if kind == "pixels" and side == 0:
                worst[name] = max(worst.get(name, 0.0), max_pixels(err))
            time.sleep(0.05)
        print(f"round {r + 1}/{args.runs} done", file=sys.stderr)

    print(f"{'measure':<26}{'game':>14}{'bare':>14}{'ratio':>9}   (medians of {args.runs})")
    for name, (g, b) in results.items():
        mg, mb = statistics.median(g), statistics.median(b)
        kind = pairs[name][2]
        unit = {"ms": " ms", "rss": " MiB", "private": " MiB", "pixels": ""}[kind]
        line = f"{name:<26}{mg:>10.1f}{unit:<4}{mb:>10.1f}{unit:<4}{mg / mb:>8.2f}x"
        if kind == "pixels":
            line += f"   game {mg / WINDOW_AREA:.2f}x the window's area, worst frame {worst[name] / WINDOW_AREA:.2f}x"
        print(line)


if __name__ == "__main__":
    main()
