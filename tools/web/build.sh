#!/usr/bin/env bash
# Builds the game for web browsers into build/web/site: a folder of static files (index.html and
# what it loads, the icons, the web app manifest and the offline worker) for any web server; and
# the same page with the browser test's hooks into build/web/test-site. The libraries are built
# first from their Debian sources and kept in build/web-deps, so later builds only compile the game.
# Needs tools/web/setup.sh once.
# HARVOK_WEB_JOBS sets the parallel jobs (4); HARVOK_WEB_DEPS and HARVOK_WEB_BUILD other folders.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${HARVOK_WEB_JOBS:-4}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export HARVOK_WEB_JOBS=$jobs
command -v emcmake >/dev/null || { echo "web build: emscripten is missing; run tools/web/setup.sh" >&2; exit 1; }

export HARVOK_WEB_DEPS=${HARVOK_WEB_DEPS:-$root/build/web-deps}
"$root/tools/web/deps.sh"
prefix=$HARVOK_WEB_DEPS/prefix
build=${HARVOK_WEB_BUILD:-$root/build/web}
mkdir -p "$build"
emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DHARVOK_TESTS=OFF -DHARVOK_BENCH=OFF \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >"$build/configure.log" 2>&1 ||
    { tail -n 30 "$build/configure.log" >&2; exit 1; }
cmake --build "$build" -j "$jobs" --target harvok harvok_test_page

web=$root/src/platform/web
# A site from one link's files: the page, its icons and manifest, and the worker that keeps them,
# stamped with a hash of everything it keeps, so that a new build is a new worker (build.json).
make_site() {  # folder of the link's files, site folder
  local from=$1 site=$2
  rm -rf "$site" && mkdir -p "$site/icons"
  cp "$from"/harvok.{html,js,wasm,data} "$site/"
  cp "$site/harvok.html" "$site/index.html"
  cp "$web/manifest.webmanifest" "$site/"
  python3 "$root/tools/make_icons.py" --web "$site/icons"
  local files version
  files=$(cd "$site" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
  version=$(cd "$site" && sha256sum $files | sha256sum | cut -c1-16)
  python3 - "$web/sw.js" "$site/sw.js" "$version" $files <<'PY'
import json, sys
template, out, version, files = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
text = open(template, encoding="utf-8").read()
text = text.replace("@VERSION@", version).replace("@FILES@", json.dumps(["./"] + files))
open(out, "w", encoding="utf-8").write(text)
PY
  # Fetched fresh at each start (never kept by the worker): a new version here is a new build.
  printf '{"version": "%s"}\n' "$version" >"$site/build.json"
}
make_site "$build" "$build/site"
make_site "$build/test-page" "$build/test-site"
echo "web build: $(du -ch "$build/site"/harvok.* | tail -n 1 | cut -f1) in $build/site (serve it, then open index.html)"
