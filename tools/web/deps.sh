#!/usr/bin/env bash
# Builds the game's libraries for the browser from their Debian source packages into
# build/web-deps/prefix. Each library keeps a stamp of what it was built from, so a second run
# does nothing. Every optional feature a library would probe for is off: the game loads PNG
# pictures, one TrueType font, raw sound and Ogg Vorbis files.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
deps=${HARVOK_WEB_DEPS:-$root/build/web-deps}
src=$deps/src work=$deps/build prefix=$deps/prefix stamps=$deps/stamps
jobs=${HARVOK_WEB_JOBS:-4}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p "$src" "$work" "$prefix" "$stamps"

# The unpacked Debian source folder of a source package, fetched on first use.
source_dir() {
    local pkg=$1 dir
    dir=$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n 1)
    if [ -z "$dir" ]; then
        (cd "$src" && apt-get source -qq "$pkg" >/dev/null 2>&1) || {
            echo "web deps: 'apt-get source $pkg' failed; run tools/web/setup.sh first" >&2
            exit 1
        }
        dir=$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n 1)
    fi
    echo "$dir"
}

# True when the library was already built from the same source with the same options.
fresh() {
    local name=$1 recipe=$2
    [ -f "$stamps/$name" ] && [ "$(cat "$stamps/$name")" = "$recipe" ]
}

# Starts a library's build unless its stamp says it was built from the same recipe: sets the
# caller's recipe and dir (its sources), and fails when there is nothing to do.
start_lib() {
    local name=$1 pkg=$2
    shift 2
    recipe="$pkg $*"
    fresh "$name" "$recipe" && return 1
    dir=$(source_dir "$pkg") || exit 1
    echo "web deps: building $name from $(basename "$dir")"
}

cmake_lib() {
    local name=$1 pkg=$2 recipe dir
    shift 2
    start_lib "$name" "$pkg" "$@" || return 0
    rm -rf "$work/$name"
    emcmake cmake -S "$dir" -B "$work/$name" -G Ninja -Wno-dev \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF "$@" >"$work/$name.log" 2>&1 ||
        { tail -n 30 "$work/$name.log" >&2; exit 1; }
    { cmake --build "$work/$name" -j "$jobs" && cmake --install "$work/$name"; } >>"$work/$name.log" 2>&1 ||
        { tail -n 30 "$work/$name.log" >&2; exit 1; }
    echo "$recipe" >"$stamps/$name"
}

# A library built with its own configure script, in a copy of its sources. Autoconf scripts are
# told of another host so that they only compile their checks: this node cannot run what emcc makes.
configure_lib() {
    local name=$1 pkg=$2 recipe dir
    shift 2
    start_lib "$name" "$pkg" "$@" || return 0
    rm -rf "$work/$name" && cp -a "$dir" "$work/$name"
    (
        cd "$work/$name"
        CFLAGS="-O2 -DNDEBUG" emconfigure ./configure --prefix="$prefix" "$@" &&
            emmake make -j "$jobs" && emmake make install
    ) >"$work/$name.log" 2>&1 || { tail -n 30 "$work/$name.log" >&2; exit 1; }
    echo "$recipe" >"$stamps/$name"
}

# SQLite's sources make their single-file form with host tools; that file is then compiled alone.
sqlite_lib() {
    local options="-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_DQS=0"
    local recipe="sqlite3 $options"
    fresh sqlite3 "$recipe" && return 0
    local dir
    dir=$(source_dir sqlite3)
    echo "web deps: building sqlite3 from $(basename "$dir")"
    rm -rf "$work/sqlite3" && mkdir -p "$work/sqlite3"
    (
        cd "$work/sqlite3"
        "$dir/configure" --disable-tcl --disable-readline >configure.log 2>&1
        make -j "$jobs" sqlite3.c >make.log 2>&1
        # shellcheck disable=SC2086
        emcc -O2 -DNDEBUG $options -c sqlite3.c -o sqlite3.o
        emar rcs libsqlite3.a sqlite3.o
        install -D -m 644 libsqlite3.a "$prefix/lib/libsqlite3.a"
        install -D -m 644 sqlite3.h "$prefix/include/sqlite3.h"
        install -D -m 644 "$dir/src/sqlite3ext.h" "$prefix/include/sqlite3ext.h"
    ) || { echo "web deps: sqlite3 failed, see $work/sqlite3" >&2; exit 1; }
    echo "$recipe" >"$stamps/sqlite3"
}

configure_lib zlib zlib --static
cmake_lib sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
cmake_lib box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_lib nlohmann-json nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON
sqlite_lib
# Compressed fonts read through the zlib above: freetype's own copy of it would clash at the link.
cmake_lib freetype freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2-ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
cmake_lib libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF
cmake_lib sdl2-image libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
configure_lib libogg libogg --host=wasm32-unknown-linux --disable-shared --enable-static
configure_lib libvorbis libvorbis --host=wasm32-unknown-linux --disable-shared --enable-static --disable-docs --disable-examples --disable-oggtest \
    --with-ogg="$prefix"
# The game mixes raw sound it decodes itself, so the mixer needs none of its own decoders.
cmake_lib sdl2-mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON
