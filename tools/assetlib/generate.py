"""Runs generators: writes the files they make under assets/, or checks the files there against them.

A generator is a module with `assets()`, which returns {path under assets/: data}. Every file it
writes starts with the key "generator", the script that wrote it, so a reader knows not to edit it by
hand.
"""
import difflib
import json
import os
import sys

from . import jsontext

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
MARKER = "generator"
REGENERATE = "python3 tools/make_assets.py"
DIFF_LINES = 24  # how much of a difference a failed check shows


def count(files):
    return "1 generated file" if len(files) == 1 else "%d generated files" % len(files)


def script_of(module):
    return os.path.relpath(os.path.abspath(module.__file__), ROOT).replace(os.sep, "/")


def outputs(generators):
    """{path under assets/: (generator script, file text)} for every file the generators make."""
    files = {}
    for module in generators:
        script = script_of(module)
        for path, data in module.assets().items():
            assert path not in files, "%s is written by both %s and %s" % (path, files[path][0], script)
            assert MARKER not in data, "%s: the generator sets %r itself" % (path, MARKER)
            files[path] = (script, jsontext.dumps({MARKER: script, **data}))
    return files


def current(path):
    try:
        with open(os.path.join(ASSETS, path), "rb") as f:
            return f.read().decode("utf-8", errors="replace")
    except FileNotFoundError:
        return None


def write(files):
    for path, (script, text) in files.items():
        if current(path) != text:
            with open(os.path.join(ASSETS, path), "wb") as f:
                f.write(text.encode("utf-8"))
            print("wrote assets/%s (%s)" % (path, script))
    print("%s up to date" % count(files))
    return 0


def check(files):
    """Compares every file with what its generator writes now; reads only."""
    stale = 0
    for path, (script, text) in files.items():
        old = current(path)
        if old == text:
            continue
        stale += 1
        if old is None:
            print("assets/%s is missing: %s writes it" % (path, script))
            continue
        print("assets/%s differs from what %s writes:" % (path, script))
        diff = list(difflib.unified_diff(old.splitlines(), text.splitlines(), "assets/%s (now)" % path,
                                         "assets/%s (as %s writes it)" % (path, script), n=1, lineterm=""))
        print("\n".join("    " + line for line in diff[:DIFF_LINES]))
        if len(diff) > DIFF_LINES:
            print("    ... (%d more lines of difference)" % (len(diff) - DIFF_LINES))
    if stale:
        print("\n%s of %s differ from what their generators write. These files are written, not edited: make the "
              "change in the generator, then run\n    %s\nand commit what it writes." % (stale, count(files), REGENERATE))
        return 1
    print("%s match their generators" % count(files))
    return 0


def orphans(files):
    """Files under assets/ that name a generator which no longer writes them."""
    found = []
    for folder, _, names in os.walk(ASSETS):
        for name in sorted(names):
            path = os.path.relpath(os.path.join(folder, name), ASSETS).replace(os.sep, "/")
            if not name.endswith(".json") or path in files:
                continue
            try:
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    script = json.load(f).get(MARKER)
            except (ValueError, AttributeError):
                continue  # not a generated file; the game's own loaders report broken data
            if script:
                found.append("assets/%s says %s writes it, but nothing does: delete it or bring its generator back"
                             % (path, script))
    return sorted(found)


def main(generators, argv, everything=False):
    """The command line of a generator script (or of all of them, `everything`): [--check]."""
    args = [a for a in argv if a != "--check"]
    if args:
        print("usage: %s [--check]\n  writes the generated files under assets/; --check only compares them"
              % os.path.basename(sys.argv[0]), file=sys.stderr)
        return 2
    files = outputs(generators)
    lost = orphans(files) if everything else []
    for message in lost:
        print(message)
    status = check(files) if "--check" in argv else write(files)
    return 1 if lost else status


def run(*generators, everything=False):
    sys.exit(main(generators, sys.argv[1:], everything))
