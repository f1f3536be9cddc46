#!/usr/bin/env bash
# Builds the game for web browsers into build/web/site: a folder of static files (harvok.html and
# what it loads) for any web server. The libraries are built first from their Debian sources and
# kept in build/web-deps, so later builds only compile the game. Needs tools/web/setup.sh once.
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
cmake --build "$build" -j "$jobs"

site=$build/site
rm -rf "$site" && mkdir -p "$site"
cp "$build"/harvok.{html,js,wasm,data} "$site/"
cp "$site/harvok.html" "$site/index.html"
echo "web build: $(du -ch "$site"/harvok.* | tail -n 1 | cut -f1) in $site (serve it, then open index.html)"
