#!/usr/bin/env bash
# Installs what the browser build and its browser test need: Debian's emscripten and chromium,
# a source entry for Debian main so the libraries can be built from their Debian sources, and
# the test's browser driver from npm. Quiet and quick when everything is already there.
set -euo pipefail
cd "$(dirname "$0")/../.."

packages=(emscripten chromium nodejs dpkg-dev python3)
sources=/etc/apt/sources.list.d/harvok-web-src.sources

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Some builds of nodejs bring their own npm and conflict with Debian's.
command -v npm >/dev/null || missing+=(npm)

if [ ${#missing[@]} -gt 0 ] || [ ! -f "$sources" ]; then
  if ! command -v apt-get >/dev/null; then
    echo "web setup: needs a Debian system for emscripten, chromium and the library sources" >&2
    exit 1
  fi
  if [ ! -f "$sources" ]; then
    # Only the main suite: the security suite's source lists are not served.
    "${sudo[@]}" tee "$sources" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  if [ ${#missing[@]} -gt 0 ]; then
    echo "web setup: installing ${missing[*]}"
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
fi

# The browser test's driver, pinned by the lock file; it drives the system chromium.
if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund --silent)
fi
