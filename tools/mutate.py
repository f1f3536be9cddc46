#!/usr/bin/env python3
"""Plants small faults in the game's code one at a time and reports which ones the suite misses.

Each mutant is one small change: a comparison flipped or made strict or loose, a number nudged
(+1 or x2, and 0), a boolean inverted, a negation dropped, && and || swapped, a condition made
false, a call's two arguments swapped, an early return, a statement deleted. Every mutant is
applied in a private copy of the committed tree (clones under --workdir, outside the checkout),
built incrementally with the standard library's bounds checks on, and tested with ctest (the soak
left out): the tests of the mutated file's own folder first, then the rest. A mutant is killed
when a test fails or times out, survives when all pass, and did not build when it does not
compile.

Survivors that nobody could notice (an equivalent change, dead defensive code, a log text) are
listed with a reason in tools/mutate_accepted.txt, so that a run shows only what is new.

    tools/mutate.py                          every mutant of the game folders
    tools/mutate.py --sample 200 --seed 7    a random subset, the same for the same seed
    tools/mutate.py --file src/bonus/Line.cpp
    tools/mutate.py --folder src/platform/core --list
    tools/mutate.py --rerun last.json        only the survivors of an earlier --report
"""
import argparse
import collections
import concurrent.futures
import hashlib
import json
import os
import random
import re
import shutil
import subprocess
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME_FOLDERS = ["src/arcade", "src/bonus", "src/enemies", "src/frontend", "src/services"]
ACCEPTED = os.path.join(ROOT, "tools", "mutate_accepted.txt")
SOURCE_ENDINGS = (".cpp", ".h")

# ---------------------------------------------------------------------------------------------
# Making mutants.

Mutant = collections.namedtuple("Mutant", "id path line col old new op text")

COMPARE = re.compile(r"(?<=\s)(<=|>=|==|!=|<|>)(?=\s)")
COMPARE_TO = {
    "<": [("<=", "loosened"), (">=", "flipped")], ">": [(">=", "loosened"), ("<=", "flipped")],
    "<=": [("<", "made strict"), (">", "flipped")], ">=": [(">", "made strict"), ("<", "flipped")],
    "==": [("!=", "flipped")], "!=": [("==", "flipped")],
}
LOGIC = re.compile(r"(?<=\s)(&&|\|\|)(?=\s)")
BOOL = re.compile(r"\b(true|false)\b")
NEGATION = re.compile(r"(?<=[\s(])!(?=[\w(])")
NUMBER = re.compile(r"(?<![\w.])(\d+\.\d*|\d*\.\d+|\d+)(f?)(?![\w.])")
IF = re.compile(r"\b(?:if|else if) \(")
CALL2 = re.compile(r"\b([A-Za-z_]\w*)\((\w+), (\w+)\)")
VOID_DEF = re.compile(r"^void [\w:]+\(.*\)( const)?( override)? \{$")
SEQUENCE_DEF = re.compile(r"^Sequence [\w:]+\(.*\) \{$")
DECLARATION = re.compile(r"^\s*(?:const\s+|static\s+|constexpr\s+)*[\w:<>,*&]+[*&]?\s+[*&]?\w+\s*(?:=|;|\(|\{|\[)")
KEYWORD_START = re.compile(r"^\s*(return|co_return|break|continue|case|default|goto|using|typedef|namespace|"
                           r"template|class|struct|enum|public|private|protected|friend|static_assert|else)\b")
SKIPPED_CALLS = re.compile(r"\b(HARVOK_REGISTER|static_assert|assert|HARVOK_ASSERT)\b")


def blank_strings(line):
    """The line with its string and character literals and its comment blanked out (same length),
    so that nothing inside them is mutated."""
    out, i, quote = [], 0, None
    while i < len(line):
        c = line[i]
        if quote:
            if c == "\\":
                out.append("  ")
                i += 2
                continue
            out.append(" " if c != quote else c)
            if c == quote:
                quote = None
        elif c in "\"'":
            quote = c
            out.append(c)
        elif line.startswith("//", i):
            out.append(" " * (len(line) - i))
            break
        else:
            out.append(c)
        i += 1
    return "".join(out)[:len(line)]


def number_variants(text, suffix):
    """A whole number goes up by one and to zero; a fraction doubles and goes to zero (zero itself
    becomes one): the nudges that move a threshold, a timing or a score."""
    is_float = "." in text or suffix
    value = float(text) if is_float else int(text)
    steps = ((value * 2, "x2"), (0, "to 0")) if is_float else ((value + 1, "+1"), (0, "to 0"))
    if value == 0:
        steps = ((1, "to 1"),)
    variants = []
    for new, what in steps:
        if is_float:
            written = repr(float(new))
            if written.endswith(".0") and suffix:
                written = written[:-1]
            variants.append((written + suffix, "number %s %s" % (text + suffix, what)))
        else:
            variants.append((str(new), "number %s %s" % (text, what)))
    return variants


def condition_end(code, start):
    """Index of the parenthesis that closes the one opened just before `start`, or -1."""
    depth = 1
    for i in range(start, len(code)):
        if code[i] == "(":
            depth += 1
        elif code[i] == ")":
            depth -= 1
            if depth == 0:
                return i
    return -1


def starts_statement(previous):
    p = previous.rstrip()
    return not p or p.endswith((";", "{", "}", ":")) or re.search(r"\)\s*$", p) is not None or p.endswith("else")


def line_mutants(code, previous_code):
    """(col, old, new, op) for one line of code (literals and comments already blanked)."""
    found = []
    for m in COMPARE.finditer(code):
        for new, what in COMPARE_TO[m.group(1)]:
            found.append((m.start(), m.group(1), new, "comparison %s %s to %s" % (m.group(1), what, new)))
    for m in LOGIC.finditer(code):
        new = "||" if m.group(1) == "&&" else "&&"
        found.append((m.start(), m.group(1), new, "%s swapped for %s" % (m.group(1), new)))
    for m in BOOL.finditer(code):
        new = "false" if m.group(1) == "true" else "true"
        found.append((m.start(), m.group(1), new, "boolean %s inverted" % m.group(1)))
    for m in NEGATION.finditer(code):
        found.append((m.start(), "!", "", "negation dropped"))
    if not code.lstrip().startswith("#") and "[" not in code.split("=")[0]:
        for m in NUMBER.finditer(code):
            for new, what in number_variants(m.group(1), m.group(2)):
                found.append((m.start(), m.group(0), new, what))
    for m in IF.finditer(code):
        end = condition_end(code, m.end())
        if end > m.end():
            cond = code[m.end():end]
            if cond.strip() not in ("true", "false") and ";" not in cond:
                found.append((m.end(), cond, "false", "condition made false"))
    for m in CALL2.finditer(code):
        if m.group(2) != m.group(3) and m.group(1) not in ("if", "while", "for", "switch", "return"):
            found.append((m.start(2), "%s, %s" % (m.group(2), m.group(3)), "%s, %s" % (m.group(3), m.group(2)),
                          "arguments of %s swapped" % m.group(1)))
    stripped = code.strip()
    if VOID_DEF.match(code):
        found.append((len(code), "", " return;", "early return"))
    elif SEQUENCE_DEF.match(code):
        found.append((len(code), "", " co_return;", "early return"))
    elif (stripped.endswith(";") and code.startswith(" ") and starts_statement(previous_code)
          and not KEYWORD_START.match(code) and not DECLARATION.match(code) and not stripped.startswith((".", "}", ")"))
          and stripped.count("(") == stripped.count(")")):
        found.append((len(code) - len(code.lstrip()), code.lstrip(), "", "statement deleted"))
    return found


def file_mutants(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        lines = f.read().split("\n")
    mutants, occurrences = [], collections.Counter()
    in_block = in_describe = False
    previous = ""
    for number, line in enumerate(lines, 1):
        text = line.strip()
        occurrences[text] += 1
        if in_block:
            if "*/" in line:
                in_block = False
            continue
        if text.startswith("/*"):
            in_block = "*/" not in text
            continue
        # The field registry and the preprocessor are declarations, not rules.
        if re.match(r"^void \w+::Describe\(", line) or re.match(r"^\s*static void Describe\(", line):
            in_describe = not line.rstrip().endswith(";") and not line.rstrip().endswith("}")
            continue
        if in_describe:
            if line.startswith("}"):
                in_describe = False
            continue
        if text.startswith("#") or not text or SKIPPED_CALLS.search(line):
            previous = line if text and not text.startswith("#") else previous
            continue
        code = blank_strings(line)
        for col, old, new, op in line_mutants(code, blank_strings(previous)):
            old_text = line[col:col + len(old)]
            mutated = line[:col] + new + line[col + len(old_text):]
            key = "|".join([path, text, str(occurrences[text]), op, str(col), new])
            mid = hashlib.sha1(key.encode()).hexdigest()[:10]
            mutants.append(Mutant(mid, path, number, col, old_text, mutated, op, line))
        previous = line
    return mutants


def source_files(folders, files):
    if files:
        return sorted(os.path.relpath(os.path.abspath(f), ROOT) for f in files)
    found = []
    for folder in folders:
        for dirpath, _, names in os.walk(os.path.join(ROOT, folder)):
            found += [os.path.relpath(os.path.join(dirpath, n), ROOT) for n in names if n.endswith(SOURCE_ENDINGS)]
    return sorted(found)


def read_accepted():
    accepted = {}
    if os.path.exists(ACCEPTED):
        with open(ACCEPTED, encoding="utf-8") as f:
            for line in f:
                line = line.strip()
                if line and not line.startswith("#"):
                    mid, _, rest = line.partition(" ")
                    accepted[mid] = rest.split(" -- ", 1)[-1].strip()
    return accepted


# ---------------------------------------------------------------------------------------------
# Running them.

def run(cmd, cwd, timeout, env=None):
    try:
        p = subprocess.run(cmd, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                           timeout=timeout)
        return p.returncode, p.stdout
    except subprocess.TimeoutExpired as e:
        out = e.stdout.decode(errors="replace") if isinstance(e.stdout, bytes) else (e.stdout or "")
        return None, out


def test_suites(folder):
    """The gtest suites defined under tests/FOLDER (the tests of a source folder)."""
    suites = set()
    base = os.path.join(ROOT, "tests", folder)
    for dirpath, _, names in os.walk(base):
        for n in names:
            if n.endswith(".cpp"):
                with open(os.path.join(dirpath, n), encoding="utf-8") as f:
                    suites.update(re.findall(r"^TEST(?:_F|_P)?\((\w+),", f.read(), re.M))
    return sorted(suites)


class Worker:
    """A private clone of the commit with its own build folder."""

    def __init__(self, index, args, commit):
        self.dir = os.path.join(args.workdir, "w%d" % index)
        self.src = os.path.join(self.dir, "src")
        self.build = os.path.join(self.dir, "build")
        self.args, self.commit = args, commit
        self.env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")

    def prepare(self):
        if not os.path.isdir(os.path.join(self.src, ".git")):
            shutil.rmtree(self.dir, ignore_errors=True)
            os.makedirs(self.dir)
            subprocess.run(["git", "clone", "--quiet", "--shared", "--no-checkout", ROOT, self.src], check=True)
        subprocess.run(["git", "-C", self.src, "fetch", "--quiet", ROOT, self.commit], check=True)
        subprocess.run(["git", "-C", self.src, "checkout", "--quiet", "--force", "--detach", self.commit], check=True)
        subprocess.run(["git", "-C", self.src, "clean", "-qfdx"], check=True)
        flags = ["-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -D_GLIBCXX_ASSERTIONS",
                 "-DHARVOK_BENCH=OFF", "-DHARVOK_SANITIZE=OFF", "-DHARVOK_FUZZ=OFF"]
        if shutil.which("ld.lld"):
            flags += ["-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld", "-DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld"]
        code, out = run(["cmake", "-S", self.src, "-B", self.build, "-G", "Ninja"] + flags, ROOT, 600)
        if code != 0:
            return "configure failed:\n" + out[-3000:]
        code, out = self.make()
        if code != 0:
            return "the unmutated tree does not build:\n" + out[-3000:]
        verdict, out = self.test(None)
        if verdict != "survived":
            return "the unmutated tree fails its tests:\n" + out[-3000:]
        return None

    def make(self):
        return run(["cmake", "--build", self.build, "-j", str(self.args.cores)], ROOT, self.args.build_timeout)

    def ctest(self, extra):
        cmd = ["ctest", "--test-dir", self.build, "-LE", "soak", "-j", str(self.args.cores), "--stop-on-failure",
               "--timeout", str(self.args.timeout)] + extra
        return run(cmd, ROOT, self.args.timeout * 20, self.env)

    def test(self, near):
        """'killed' or 'survived', and ctest's output. The folder's own tests run first."""
        if near:
            code, out = self.ctest(["-R", near])
            if code != 0:
                return "killed", out
            code, out = self.ctest(["-E", near])
        else:
            code, out = self.ctest([])
        return ("killed" if code != 0 else "survived"), out

    def try_mutant(self, m, near):
        path = os.path.join(self.src, m.path)
        with open(path, encoding="utf-8") as f:
            original = f.read()
        lines = original.split("\n")
        assert lines[m.line - 1] == m.text, "%s:%d changed since the mutants were made" % (m.path, m.line)
        lines[m.line - 1] = m.new
        try:
            with open(path, "w", encoding="utf-8") as f:
                f.write("\n".join(lines))
            code, out = self.make()
            if code is None:
                return "no build", "the build timed out"
            if code != 0:
                return "no build", out
            return self.test(near)
        finally:
            with open(path, "w", encoding="utf-8") as f:
                f.write(original)


def head_commit():
    return subprocess.run(["git", "-C", ROOT, "rev-parse", "HEAD"], check=True, stdout=subprocess.PIPE,
                          text=True).stdout.strip()


def near_regex(path):
    folder = path.split("/")[1] if path.startswith("src/") else ""
    suites = test_suites(folder) if folder else []
    return "(^|/)(%s)\\." % "|".join(suites) if suites else None


def execute(mutants, args, results, everything):
    """Tries the mutants, adding their verdicts to results; the report covers everything."""
    commit = head_commit()
    dirty = subprocess.run(["git", "-C", ROOT, "status", "--porcelain", "--untracked-files=no"],
                           stdout=subprocess.PIPE, text=True).stdout.strip()
    if dirty:
        print("note: uncommitted changes are not mutated; the run uses the commit %s" % commit[:10])
    workers = [Worker(i, args, commit) for i in range(args.jobs)]
    print("preparing %d private copies of %s in %s (a first build takes a few minutes)" %
          (len(workers), commit[:10], args.workdir), flush=True)
    with concurrent.futures.ThreadPoolExecutor(len(workers)) as pool:
        for w, problem in zip(workers, pool.map(Worker.prepare, workers)):
            if problem:
                sys.exit("mutate: %s: %s" % (w.dir, problem))
    lock, queue = threading.Lock(), list(mutants)
    started, before = time.time(), len(results)
    near = {p: near_regex(p) for p in {m.path for m in mutants}}

    def work(worker):
        while True:
            with lock:
                if not queue:
                    return
                m = queue.pop(0)
            verdict, _ = worker.try_mutant(m, near[m.path])
            with lock:
                results[m.id] = verdict
                done = len(results) - before
                if args.verbose or done % 10 == 0 or done == len(mutants):
                    rate = (time.time() - started) / done
                    print("  %d/%d mutants, %.1f s each, about %d min left" %
                          (done, len(mutants), rate, rate * (len(mutants) - done) / 60), flush=True)
                    # A long run can be read while it goes on.
                    write_report(everything, results, read_accepted(), args)
                # Survivors are shown at once, so that work on them can start before the run ends.
                if args.verbose or verdict == "survived":
                    print("    %s %s %s:%d %s" % (verdict, m.id, m.path, m.line, m.op), flush=True)

    with concurrent.futures.ThreadPoolExecutor(len(workers)) as pool:
        list(pool.map(work, workers))
    return results


# ---------------------------------------------------------------------------------------------
# Reporting.

def folder_of(path):
    return os.path.dirname(path)


def report(mutants, results, accepted, args):
    per_file = collections.defaultdict(collections.Counter)
    per_folder = collections.defaultdict(collections.Counter)
    survivors = []
    for m in mutants:
        verdict = results.get(m.id)
        if verdict == "survived" and m.id in accepted:
            verdict = "accepted"
        per_file[m.path][verdict] += 1
        per_folder[folder_of(m.path)][verdict] += 1
        if verdict == "survived":
            survivors.append(m)

    def rate(c):
        judged = c["killed"] + c["survived"]
        return "%5.1f%%" % (100.0 * c["killed"] / judged) if judged else "   - "

    print("\n%-44s %6s %6s %8s %8s %8s %7s" % ("file", "tried", "killed", "survived", "accepted", "no build", "kill"))
    for path in sorted(per_file):
        c = per_file[path]
        print("%-44s %6d %6d %8d %8d %8d %7s" % (path, sum(c.values()), c["killed"], c["survived"], c["accepted"],
                                                 c["no build"], rate(c)))
    print("\n%-44s %6s %6s %8s %8s %8s %7s" % ("folder", "tried", "killed", "survived", "accepted", "no build", "kill"))
    for folder in sorted(per_folder):
        c = per_folder[folder]
        print("%-44s %6d %6d %8d %8d %8d %7s" % (folder, sum(c.values()), c["killed"], c["survived"], c["accepted"],
                                                 c["no build"], rate(c)))
    print("\n(kill = killed / (killed + survived); accepted survivors and mutants that did not build are left out)")
    if survivors:
        print("\n%d survivors (to accept one, copy its line into tools/mutate_accepted.txt and add ' -- why'):" %
              len(survivors))
        for m in survivors:
            print("%s %s:%d %s" % (m.id, m.path, m.line, m.op))
            print("      - %s\n      + %s" % (m.text.strip(), m.new.strip()))
    write_report(mutants, results, accepted, args)
    return 1 if survivors else 0


def write_report(mutants, results, accepted, args):
    """Every mutant with its verdict so far (null while untried), written whole and then renamed."""
    if not args.report:
        return
    with open(args.report + ".tmp", "w", encoding="utf-8") as f:
        json.dump({"mutants": [dict(m._asdict(), verdict=results.get(m.id),
                                    accepted=accepted.get(m.id)) for m in mutants]}, f, indent=1)
    os.replace(args.report + ".tmp", args.report)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--file", action="append", help="mutate this file only (repeatable)")
    ap.add_argument("--folder", action="append", help="mutate this folder instead of the game folders (any folder)")
    ap.add_argument("--sample", type=int, help="try a random subset of this many mutants")
    ap.add_argument("--seed", type=int, default=1, help="the subset's seed (default 1)")
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 4), help="private copies at once")
    ap.add_argument("--cores", type=int, help="build and test jobs of each copy (default: the cores shared out)")
    ap.add_argument("--timeout", type=int, default=60, help="seconds a test may run before it counts as failed")
    ap.add_argument("--build-timeout", type=int, default=900)
    ap.add_argument("--workdir", default=os.path.join(os.environ.get("TMPDIR", "/tmp"), "harvok-mutate"),
                    help="where the private copies live; kept between runs, so later builds are incremental")
    ap.add_argument("--list", action="store_true", help="only list the mutants")
    ap.add_argument("--show-accepted", action="store_true", help="also try the accepted survivors")
    ap.add_argument("--report", help="write every mutant and its verdict to this JSON file (kept up to date "
                                     "during the run)")
    ap.add_argument("--rerun", metavar="REPORT",
                    help="try again only the survivors of an earlier --report (those the code still has)")
    ap.add_argument("--known", metavar="REPORT",
                    help="take the mutants an earlier --report found killed as killed, without trying them again "
                         "(sound while tests were only added since)")
    ap.add_argument("--verbose", action="store_true")
    args = ap.parse_args()
    args.cores = args.cores or max(2, (os.cpu_count() or 2) // args.jobs)
    if os.path.commonpath([os.path.abspath(args.workdir), ROOT]) == ROOT:
        sys.exit("mutate: --workdir must lie outside the checkout")

    files = source_files(args.folder or GAME_FOLDERS, args.file)
    mutants = sorted((m for f in files for m in file_mutants(f)), key=lambda m: (m.path, m.line, m.col, m.op, m.new))
    accepted = read_accepted()
    if not args.show_accepted:
        skipped = [m for m in mutants if m.id in accepted]
    else:
        skipped = []
    chosen = [m for m in mutants if m not in skipped]
    if args.rerun:
        with open(args.rerun, encoding="utf-8") as f:
            earlier = {m["id"] for m in json.load(f)["mutants"] if m["verdict"] == "survived"}
        gone = len(earlier - {m.id for m in mutants})
        accepted_now = len(earlier & {m.id for m in skipped})
        chosen = [m for m in chosen if m.id in earlier]
        print("%d survivors of %s to try again (%d accepted since, %d no longer in the code)" %
              (len(chosen), args.rerun, accepted_now, gone))
    elif args.sample and args.sample < len(chosen):
        chosen = sorted(random.Random(args.seed).sample(chosen, args.sample),
                        key=lambda m: (m.path, m.line, m.col, m.op, m.new))
    if args.list:
        for m in chosen:
            print("%s %s:%d %s\n      - %s\n      + %s" % (m.id, m.path, m.line, m.op, m.text.strip(), m.new.strip()))
        print("%d mutants in %d files (%d accepted survivors left out)" % (len(chosen), len(files), len(skipped)))
        return 0
    print("%d mutants in %d files (%d accepted survivors left out)" % (len(chosen), len(files), len(skipped)))
    known = {}
    if args.known:
        with open(args.known, encoding="utf-8") as f:
            known = {m["id"]: "killed" for m in json.load(f)["mutants"] if m["verdict"] == "killed"}
        known = {m.id: v for m, v in ((m, known.get(m.id)) for m in chosen) if v}
        print("%d of them killed in %s, not tried again" % (len(known), args.known))
    results = execute([m for m in chosen if m.id not in known], args, dict(known), chosen)
    return report(chosen, results, accepted, args)


if __name__ == "__main__":
    sys.exit(main())
