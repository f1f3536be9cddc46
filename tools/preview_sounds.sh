#!/usr/bin/env bash
# Renders the synthesiser's sounds to WAV and prints each one's length, peak and RMS (with sox),
# plus a spectrogram PNG when SPECTROGRAMS=1.
#   tools/preview_sounds.sh [NAME ...]     (default: every assets/audio/*.json)
#   OUT=/tmp/harvok_sounds by default.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${OUT:-/tmp/harvok_sounds}"
mkdir -p "$out"
bin="$out/render_sound"
g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -I"$root/src" "$root/tools/RenderSound.cpp" \
    "$root/src/platform/audio/ChipSynth.cpp" "$root/src/platform/core/Log.cpp" "$root/src/platform/core/Utf8.cpp" -o "$bin"

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for f in "$root"/assets/audio/*.json; do names+=("$(basename "$f" .json)"); done
fi

status=0
printf '%-16s %8s %9s %9s\n' sound seconds "peak dB" "RMS dB"
for name in "${names[@]}"; do
    wav="$out/$name.wav"
    if ! "$bin" "$root/assets/audio/$name.json" "$wav"; then
        echo "$name: rendered with warnings or not at all" >&2
        status=1
        [ -f "$wav" ] || continue
    fi
    if command -v sox >/dev/null; then
        stats="$(sox "$wav" -n stats 2>&1)"
        peak="$(awk '/^Pk lev dB/ {print $4}' <<<"$stats")"
        rms="$(awk '/^RMS lev dB/ {print $4}' <<<"$stats")"
        printf '%-16s %8.3f %9s %9s\n' "$name" "$(soxi -D "$wav")" "$peak" "$rms"
        if [ "${SPECTROGRAMS:-0}" = 1 ]; then
            sox "$wav" -n remix 1,2 spectrogram -x 1000 -y 400 -z 90 -t "$name" -o "$out/$name.png"
        fi
    else
        echo "$name: $wav (install sox for levels)"
    fi
done
exit $status
