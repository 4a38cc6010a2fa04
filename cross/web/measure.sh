#!/usr/bin/env bash
# Prints the web edition's figures (test/measure.mjs) for built pages side by side: what a
# first visit downloads, the page's load, the time from the Start click to the logo, and the
# frame rate through stage 1. A measurement, not a test: the pages take turns, round after
# round, and the medians are printed.
#   cross/web/measure.sh [--rounds N] [--click-after MS] [--no-stage] [--machine CORES:GB] [--stage-seconds S] NAME=SITE_FOLDER...
# e.g. before=/elsewhere/build-web/KESTRAN after=build-web/KESTRAN
set -euo pipefail
source "$(dirname "$0")/env.sh"
cd "$WEB_DIR/../.."

LINUX_BUILD=${KESTRAN_BUILD_DIR:-build}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# The keys of stage 1 come from a Linux autopilot run.
mkdir -p "$WORK/game/save"
cp -r "$LINUX_BUILD/kestran/pict" "$LINUX_BUILD/kestran/music" "$LINUX_BUILD/kestran/text" "$WORK/game/"
"$LINUX_BUILD/kestran-sim" --data "$WORK/game" --autopilot --record "$WORK/run.replay" >"$WORK/run.jsonl"
options=()
while [ "${1:-}" = --rounds ] || [ "${1:-}" = --click-after ] || [ "${1:-}" = --no-stage ] || [ "${1:-}" = --machine ] || [ "${1:-}" = --stage-seconds ]; do
  if [ "$1" = --no-stage ]; then options+=("$1"); shift; else options+=("$1" "$2"); shift 2; fi
done
node --experimental-websocket cross/web/test/measure.mjs "${options[@]}" "$WORK/run.replay" "$WORK/run.jsonl" "$@"
