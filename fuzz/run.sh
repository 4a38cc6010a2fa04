#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-behaviour sanitizers)
# and runs each for a bounded time from a copy of its seed corpus.
#   fuzz/run.sh [SECONDS_PER_TARGET]     (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=${KESTRAN_FUZZ_BUILD_DIR:-build-fuzz}
cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKESTRAN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${KESTRAN_JOBS:-2}"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
status=0
for target in "$build"/*Fuzzer; do
  name=$(basename "$target" Fuzzer)
  seeds="fuzz/corpus/$(echo "$name" | tr '[:upper:]' '[:lower:]')"
  work=$(mktemp -d)
  [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
  echo "fuzz: $name for ${seconds}s"
  if ! (cd "$work" && "$OLDPWD/$target" -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=4096 \
        -print_final_stats=1 "$work" > "$work.log" 2>&1); then
    echo "fuzz: $name FAILED"; tail -n 60 "$work.log"; status=1
  else
    grep -E "stat::number_of_executed_units|Done" "$work.log" | tail -n 2
  fi
  rm -rf "$work" "$work.log"
done
exit $status
