#!/usr/bin/env bash
# The game's whole flow under LeakSanitizer: from the logo through the title and story 1 into
# stage 1, played for about a minute (Enter pressed every two seconds). The run must reach
# the stage, end normally and free everything it allocated; only leaks inside system
# libraries are suppressed (see lsan.supp).
#   LeakFlow.sh KESTRAN_SIM GAME_DIR
set -euo pipefail
sim=$1
game=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/save"
for d in pict music text; do ln -s "$game/$d" "$work/$d"; done

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Full stacks through the system libraries (built without frame pointers), so that a
# suppression can name where inside them a leak happened.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=23:fast_unwind_on_malloc=0
export LSAN_OPTIONS=suppressions=$here/lsan.supp:print_suppressions=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run() {
  local name=$1
  shift
  echo "leak flow: $name"
  if ! "$sim" --data "$work" --input "$here/flow-input.txt" "$@" > "$work/$name.log" 2> "$work/$name.err"; then
    cat "$work/$name.err"
    echo "leak flow: $name failed"
    exit 1
  fi
  grep -E '"scene"|"unavailable"|"exit"' "$work/$name.log" | head -n 8
  if ! grep -q '"event":"exit","code":0' "$work/$name.log"; then
    echo "leak flow: $name did not end normally"
    exit 1
  fi
}

run flow --until 190
if ! grep -q '"scene":"Stage"' "$work/flow.log"; then
  echo "leak flow: never reached stage 1"
  exit 1
fi
echo "leak flow: no leak"
