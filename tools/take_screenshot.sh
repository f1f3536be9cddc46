#!/usr/bin/env bash
# Takes the metainfo's screenshot with the game itself: a 1280x720 window under SDL's offscreen
# (dummy) video driver plays a scripted arcade round and captures one of its frames.
#   tools/take_screenshot.sh [BINARY]     (default build/harvok; writes packaging/screenshot-arcade.png)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin=${1:-$root/build/harvok}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out="$root/packaging/screenshot-arcade.png"
# No count-in, a walk to the target through the rain, a few hits, then the picture. The
# window's frames take real time, a few milliseconds each here, hence the many frames.
{
  echo "0 set GameManager GameManager levelStartDuration 0"
  echo "20 axis Horizontal 1"
  echo "${WALK:-500} axis Horizontal none"
  for frame in 600 900 1200 1500; do echo "$frame key space down"; echo "$((frame + 5)) key space up"; done
  echo "${AT:-1700} capture $work/shot.png"
  echo "$((${AT:-1700} + 1)) quit"
} > "$work/script.txt"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$bin" --scene 2 --seed 11 --windowed \
  --script "$work/script.txt" --data-dir "$work/data" >"$work/log.txt" 2>&1 ||
  { cat "$work/log.txt" >&2; exit 1; }
[ -s "$work/shot.png" ] || { cat "$work/log.txt" >&2; echo "take_screenshot: no picture" >&2; exit 1; }
cp "$work/shot.png" "$out"
echo "take_screenshot: wrote $out"
