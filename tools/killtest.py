#!/usr/bin/env python3
"""Kills a process that writes settings through the real store (kill -9, at random moments), then
reopens the store and checks that every write acknowledged before the kill is there and that the
store opens without being declared corrupt.

    tools/killtest.py [--kills 100] [--seed N] [--writer build/dev/tests/soak/store_writer]

Too slow for every run of the suite; run it by hand after changing the store. Exits non-zero when
a value was lost, a value appeared that was never written, or the store was declared corrupt.
"""
import argparse
import glob
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KEYS = 64  # as store_writer writes them: key<i % 64> = i


def find_writer():
    found = sorted(glob.glob(os.path.join(ROOT, "build", "*", "tests", "soak", "store_writer")), key=os.path.getmtime)
    if not found:
        sys.exit("no store_writer built: build the project first, or pass --writer")
    return found[-1]


def run_until_killed(writer, store, first, after):
    """Starts a writer at value `first`, kills it `after` seconds later; returns the acknowledged values."""
    proc = subprocess.Popen([writer, "write", store, str(first)], stdout=subprocess.PIPE)
    time.sleep(after)
    proc.send_signal(signal.SIGKILL)
    out, _ = proc.communicate()
    # A line cut short by the kill was never acknowledged.
    lines = out.decode().split("\n")[:-1]
    return [int(line.split()[1]) for line in lines if line.startswith("ack ")], proc.returncode


def read_back(writer, store):
    out = subprocess.run([writer, "read", store], stdout=subprocess.PIPE, check=True).stdout.decode()
    values, facts = {}, {}
    for line in out.splitlines():
        name, value = line.split()
        (values if name.startswith("key") else facts)[name] = int(value)
    return values, facts


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--writer", default=None)
    parser.add_argument("--longest", type=float, default=0.25, help="longest run before a kill, in seconds")
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 31)
    rng = random.Random(seed)
    writer = args.writer or find_writer()
    print(f"writer {writer}, seed {seed}")

    folder = tempfile.mkdtemp(prefix="harvok-killtest-")
    store = os.path.join(folder, "settings.sqlite")
    acked = {}  # key -> the last value acknowledged for it
    next_value, total_acks, lost, unwritten, corrupt, not_killed = 0, 0, 0, 0, 0, 0
    for trial in range(args.kills):
        acks, code = run_until_killed(writer, store, next_value, rng.uniform(0, args.longest))
        if code != -signal.SIGKILL:
            not_killed += 1
        total_acks += len(acks)
        for value in acks:
            acked[f"key{value % KEYS}"] = value
        # The write in flight at the kill may or may not have landed; nothing later was tried.
        in_flight = (acks[-1] + 1) if acks else next_value
        values, facts = read_back(writer, store)
        if facts.get("corrupt"):
            corrupt += 1
            print(f"kill {trial + 1}: the store was declared corrupt")
        for key, value in acked.items():
            if values.get(key, -1) < value:
                lost += 1
                print(f"kill {trial + 1}: {key} reads {values.get(key)}, acknowledged {value}")
        for key, value in values.items():
            if value > in_flight:
                unwritten += 1
                print(f"kill {trial + 1}: {key} reads {value}, never written")
        # The next run goes on from what is really stored, so that an in-flight write counts too.
        for key, value in values.items():
            acked[key] = max(acked.get(key, value), value)
        next_value = in_flight + 1
    aside = glob.glob(store + ".corrupt-*")
    print(f"kills {args.kills}, writes acknowledged {total_acks}, lost {lost}, corrupt {corrupt}, "
          f"never written {unwritten}, set aside {len(aside)}, exited before the kill {not_killed}")
    return 1 if lost or corrupt or unwritten or aside or not_killed else 0


if __name__ == "__main__":
    sys.exit(main())
