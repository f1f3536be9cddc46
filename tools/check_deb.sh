#!/usr/bin/env bash
# Builds the Debian package the Debian way (dpkg-buildpackage: the game alone, a Release build
# with the hardening flags) from a copy of the tree in build/deb, and runs lintian on it: no
# error and no warning may remain. The copy keeps its build folder and the files' times, so a
# second run only compiles what changed.
#   tools/check_deb.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
version=$(dpkg-parsechangelog -S Version)
project=$(sed -n 's/^project(harvok VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$version" = "$project" ] ||
  { echo "check_deb: debian/changelog is at $version, CMakeLists.txt at $project" >&2; exit 1; }
grep -q "^\.TH HARVOK 6 .* \"Harvok 2020 $project\"" packaging/harvok.6 ||
  { echo "check_deb: the manual page's heading does not name version $project" >&2; exit 1; }
out=build/deb
src=$out/harvok-$version
mkdir -p "$src"
rsync -a --delete --exclude='/build*' --exclude=/.git --exclude=node_modules --exclude='/obj-*/' ./ "$src/"
rm -f "$out"/harvok_* "$out"/harvok-dbgsym_*
if ! (cd "$src" && DEB_BUILD_OPTIONS="parallel=$jobs noddebs" dpkg-buildpackage -us -uc -b -nc) >"$out/build.log" 2>&1; then
  tail -40 "$out/build.log" >&2
  echo "check_deb: the package did not build; the whole log is in $out/build.log" >&2
  exit 1
fi
deb=$(ls "$out"/harvok_"${version}"_*.deb)

# The packaged binary, in games/, finds the packaged data from another folder.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/pkg"
mkdir "$root/elsewhere"
(cd "$root/elsewhere" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$root/pkg/usr/games/harvok" --headless \
  --scene=2 --frames=30 --data-dir="$root/data" --dump="$root/dump.json" >"$root/out.txt" 2>&1) ||
  { cat "$root/out.txt" >&2; echo "check_deb: the packaged game did not run" >&2; exit 1; }
grep -q "\"file\": \"$root/pkg/usr/share/harvok/scenes/" "$root/dump.json" ||
  { echo "check_deb: the packaged game did not read the packaged data" >&2; exit 1; }

# Pedantic notes are shown too; those that stay have an override in debian/ saying why.
lintian --fail-on error,warning --display-info --pedantic "$deb"
echo "check_deb: $deb built and lintian has no error or warning"
