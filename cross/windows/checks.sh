#!/usr/bin/env bash
# The Windows edition against the Linux one, run by CTest in the Windows build:
#   checks.sh autopilot HOST_BUILD WIN_SIM DATA   the autopilot's whole run, frame by frame
#   checks.sh replay HOST_BUILD WIN_SIM DATA      a Linux record replayed under Wine, and back, and
#                                                 each side's kept attempt proved on the other
#   checks.sh window HOST_BUILD GAME_FOLDER SHOTS the game in a real window under Wine + Xvfb
# HOST_BUILD is the Linux build of the same tree (its kestran-sim is the reference).
# Exit 0 on success, 1 on a difference, 77 when the check cannot run here (skipped).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mode=$1
host=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/kestran-wine-check-XXXXXX")
cleanup() { rm -rf "$work"; }
trap cleanup EXIT

# Windows' C runtime writes text with CRLF line ends.
wine_sim() { "$here/wine-run" "$@" | tr -d '\r'; }

# A run changes the data folder's save/ (records, the clear marker): each run gets a copy of
# the data with save/ empty, so both sides start from the same state.
fresh_data() {
  rm -rf "$work/$1"
  cp -r "$2" "$work/$1"
  rm -rf "$work/$1/save" && mkdir "$work/$1/save"
  echo "$work/$1"
}

case "$mode" in
autopilot)
  sim=$3 data=$4
  "$host/kestran-sim" --data "$(fresh_data linux-data "$data")" --autopilot --log-frames >"$work/linux.txt"
  wine_sim "$sim" --data "$(fresh_data windows-data "$data")" --autopilot --log-frames >"$work/windows.txt"
  for side in linux windows; do
    frames=$(grep -c '"event":"frame"' "$work/$side.txt" || true)
    summary=$(grep '"event":"autopilot"' "$work/$side.txt" || echo "no autopilot summary")
    echo "$side: $frames frames; $summary"
  done
  if ! cmp -s "$work/linux.txt" "$work/windows.txt"; then
    line=$(cmp "$work/linux.txt" "$work/windows.txt" | sed -n 's/.* line \([0-9]*\).*/\1/p')
    line=${line:-1}
    echo "first difference at line $line:"
    echo "  linux:   $(sed -n "${line}p" "$work/linux.txt")"
    echo "  windows: $(sed -n "${line}p" "$work/windows.txt")"
    exit 1
  fi
  grep -q '"cleared":true' "$work/linux.txt" || { echo "the autopilot did not clear stage 1"; exit 1; }
  echo "identical: every event and frame hash of the run"
  ;;
replay)
  sim=$3 data=$4
  # Recorded on Linux, replayed under Wine.
  "$host/kestran-sim" --data "$(fresh_data linux-data "$data")" --autopilot --record "$work/linux.krec" \
    --keep-attempts >/dev/null
  echo "Linux record replayed under Wine:"
  wine_sim "$sim" --data "$data" --replay "$work/linux.krec"
  echo "The attempt Linux kept, proved under Wine:"
  wine_sim "$sim" --data "$data" --verify "$work/linux-data/save/replays/best-stage1.kestran-replay"
  # The records the Linux suite replays: the golden runs and the one an earlier build made.
  for record in "$here"/../../tests/golden/*.replay "$here"/../../tests/replay/records/*.replay; do
    echo "$(basename "$record") replayed under Wine:"
    wine_sim "$sim" --data "$data" --replay "$record"
  done
  # And the other way round.
  wine_sim "$sim" --data "$(fresh_data windows-data "$data")" --autopilot --record "$work/windows.krec" \
    --keep-attempts >/dev/null
  echo "Windows record replayed on Linux:"
  "$host/kestran-sim" --data "$data" --replay "$work/windows.krec"
  echo "The attempt Windows kept, proved on Linux:"
  "$host/kestran-sim" --data "$data" --verify "$work/windows-data/save/replays/best-stage1.kestran-replay"
  ;;
window)
  folder=$3 shots=$4
  exec "$here/window-run.sh" "$host" "$folder" "$shots"
  ;;
*)
  echo "usage: $0 autopilot|replay|window ..." >&2
  exit 2
  ;;
esac
