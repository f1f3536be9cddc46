#!/usr/bin/env bash
# Runs one fuzz harness for a while, on its seed corpus, with clang's libFuzzer and ASan + UBSan.
#   tools/fuzz.sh loader|script|store SECONDS [LIBFUZZER FLAGS...]
# New interesting inputs go to build/fuzz/corpus/HARNESS (the seeds in tests/fuzz/corpus stay as
# they are); a crash input is written to build/fuzz/crash-* and should be copied to
# tests/fuzz/crashes/HARNESS/ (and listed in tests/fuzz/known-open.txt until it is fixed).
# HARVOK_FUZZ_SKIP_DUMP=1 leaves the state dump out, so that a known fault there hides nothing;
# -fork=1 -ignore_crashes=1 keeps going after a crash.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ] || [[ ! "$1" =~ ^(loader|script|store)$ ]] || [[ ! "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: tools/fuzz.sh loader|script|store SECONDS [LIBFUZZER FLAGS...]" >&2
  exit 2
fi
harness=$1 seconds=$2
shift 2
tools/setup.sh
dir=build/fuzz
CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" \
  -DHARVOK_SANITIZE=ON -DHARVOK_FUZZ=ON -DHARVOK_BENCH=OFF >/dev/null
cmake --build "$dir" -j "${FUZZ_BUILD_JOBS:-6}" --target "fuzz_$harness"
mkdir -p "$dir/corpus/$harness"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
dict=()
[ -f "tests/fuzz/$harness.dict" ] && dict=(-dict="tests/fuzz/$harness.dict")
# The loader also starts from every shipped scene and template.
seeds=("tests/fuzz/corpus/$harness")
[ "$harness" = loader ] && seeds+=(assets/scenes assets/templates)
exec "$dir/fuzz/fuzz_$harness" -max_total_time="$seconds" -artifact_prefix="$dir/" -print_final_stats=1 "${dict[@]}" "$@" \
  "$dir/corpus/$harness" "${seeds[@]}"
