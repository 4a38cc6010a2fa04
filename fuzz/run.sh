#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-behaviour sanitizers)
# and runs each for a bounded time from a copy of its seed corpus.
#   fuzz/run.sh [SECONDS_PER_TARGET]     (default 30)
# A fuzzer keeps one core busy: the targets run side by side, as many at once as there are
# cores (KESTRAN_JOBS), each still for its whole time.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=${KESTRAN_FUZZ_BUILD_DIR:-build-fuzz}
jobs=${KESTRAN_JOBS:-$(nproc)}
# Line tables only (-g1): a crash report still names its function, file and line.
cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKESTRAN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build "$build" -j "$jobs" --target kestran_fuzzers
targets=()
for target in "$build"/*Fuzzer; do targets+=("$(basename "$target")"); done
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

fuzz_one() {  # target: runs it in a folder of its own; its exit status is the fuzzer's
  local name=$1 seeds work
  seeds="fuzz/corpus/$(echo "${name%Fuzzer}" | tr '[:upper:]' '[:lower:]')"
  work=$logs/$name.corpus
  mkdir -p "$work"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
  (cd "$work" && "$OLDPWD/$build/$name" -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=4096 \
    -print_final_stats=1 "$work" >"$logs/$name.log" 2>&1)
}

# Every target runs for the same time: a batch of one a core, then the next.
status=0
for ((first = 0; first < ${#targets[@]}; first += jobs)); do
  batch=("${targets[@]:first:jobs}")
  pids=()
  for name in "${batch[@]}"; do
    fuzz_one "$name" &
    pids+=($!)
  done
  for i in "${!batch[@]}"; do
    name=${batch[i]}
    if wait "${pids[i]}"; then
      echo "fuzz: $name for ${seconds}s"
      grep -E "stat::number_of_executed_units|Done" "$logs/$name.log" | tail -n 2
    else
      echo "fuzz: $name FAILED"; tail -n 60 "$logs/$name.log"; status=1
    fi
  done
done
exit $status
