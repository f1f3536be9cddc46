#!/usr/bin/env bash
# Installs a build into a fresh prefix and plays a short headless run of the installed binary from
# another folder, so that a file missing from the install fails here. Also validates the menu
# entry and the AppStream metainfo that were installed, and looks for the manual page.
#   tools/check_install.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
id=com.harvok.Harvok2020

cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "check_install: $*" >&2; exit 1; }
[ -x "$prefix/bin/harvok" ] || fail "no binary in $prefix/bin"
[ -f "$prefix/share/harvok/scenes/scenes.json" ] || fail "no data in $prefix/share/harvok"
for size in 16 24 32 48 64 128 256; do
  [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "no ${size}x${size} icon"
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
[ -f "$prefix/share/man/man6/harvok.6" ] || fail "no manual page"
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"

# A short round from another folder: the count-in skipped, a few steps and hits, then a dump.
mkdir "$work/elsewhere"
cat > "$work/script.txt" <<'SCRIPT'
5 call GameManager GameManager SkipCountDown
10 key right down
40 key right up
50 key space down
51 key space up
SCRIPT
(cd "$work/elsewhere" && "$prefix/bin/harvok" --headless --scene 2 --frames 120 --seed 3 \
  --script "$work/script.txt" --data-dir "$work/data" --dump "$work/dump.json" >"$work/out.txt" 2>&1) ||
  { cat "$work/out.txt" >&2; fail "the installed game did not run"; }
python3 - "$work/dump.json" "$prefix" <<'PY'
import json, sys
dump = json.load(open(sys.argv[1]))
problems = [line for line in dump["log"] if "warning" in line.lower() or "cannot" in line.lower()]
assert dump["scene"]["index"] == 2, dump["scene"]
assert dump["scene"]["file"].startswith(sys.argv[2]), "data not read from the install: " + dump["scene"]["file"]
assert not problems, "\n".join(problems)
PY
echo "check_install: the installed game runs from another folder, and its menu entry and metainfo are valid"
