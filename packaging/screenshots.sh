#!/usr/bin/env bash
# The screenshots software centres show, from real frames: the headless runner plays the game on
# a copy of the game folder (fresh save/) and keeps the last frame of each run.
#   screenshots.sh KESTRAN_SIM GAME_FOLDER OUT_FOLDER
set -euo pipefail
sim=$1 game=$2 out=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/kestran-shots-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
cp -r "$game" "$work/game"
shoot() {
  local name=$1
  shift
  rm -rf "$work/game/save" && mkdir "$work/game/save"
  "$sim" --data "$work/game" --last-frame "$work/$name.png" "$@" >/dev/null
  mv "$work/$name.png" "$out/$name.png"
}
# The title once its picture has settled; a page of the story's dialogue; the first stage
# with the autopilot flying it.
shoot title --until 12
shoot story --scene Story --until 14
shoot stage --scene Stage --autopilot --until 40
