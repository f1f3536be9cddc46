#!/usr/bin/env bash
# Runs a libFuzzer binary once over every crash input of one harness, except those listed as
# known open (lines "HARNESS/FILE"; "#" starts a comment).
#   replay_crashes.sh FUZZER KNOWN_OPEN CRASH_FOLDER
set -euo pipefail
fuzzer=$1 known=$2 folder=$3
harness=$(basename "$folder")
inputs=()
shopt -s nullglob
for file in "$folder"/*; do
  [ -f "$file" ] || continue
  if sed 's/#.*//; s/[[:space:]]*$//' "$known" 2>/dev/null | grep -qxF "$harness/$(basename "$file")"; then
    echo "skipped (known open): $file"
  else
    inputs+=("$file")
  fi
done
[ ${#inputs[@]} -eq 0 ] && { echo "no crash inputs to replay for $harness"; exit 0; }
exec "$fuzzer" "${inputs[@]}"
