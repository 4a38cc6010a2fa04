#!/usr/bin/env bash
# Records the golden runs again: the autopilot's figures and the two replays, with the
# headless runner and game data given (normally a build of the commit whose behaviour the
# fixtures are to hold).
#   tests/golden/record.sh build/kestran-sim build/kestran
set -euo pipefail
sim=$(realpath "$1")
data=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/kestran-golden-XXXXXX)
trap 'rm -rf "$work"' EXIT

# A game folder of its own with an empty save/: fresh settings.
fresh_folder() {
  rm -rf "$work/game"
  mkdir -p "$work/game/save"
  for entry in "$data"/*; do
    [ "$(basename "$entry")" = save ] || ln -s "$entry" "$work/game/"
  done
}
hex() { od -An -tx1 -v "$1" | tr -d ' \n'; }

# An autopilot run from fresh settings, every frame logged: its figures, in the form
# tests/autopilot/AutopilotTest.cpp reads them.
#   autopilot_figures FIXTURE "WHAT IT IS" RUNNER-ARGUMENTS...
autopilot_figures() {
  local fixture=$1 what=$2
  shift 2
  fresh_folder
  "$sim" --data "$work/game" "$@" --log-frames --until 1800 > "$work/autopilot.jsonl"
  awk -v sys="$(hex "$work/game/save/sys")" -v clear="$(hex "$work/game/save/clear")" -v what="$what" '
    function value(name,   s) {
      if (!match($0, "\"" name "\":(\"[^\"]*\"|[^,}]*)")) return ""
      s = substr($0, RSTART + length(name) + 3, RLENGTH - length(name) - 3)
      gsub(/"/, "", s)
      return s
    }
    /"event":"frame"/ { frames++; last = value("hash"); if (inStage) ticks++ }
    /"event":"scene","scene":"Stage"/ { inStage = 1; ticks = -1 }  # its first frame is the sortie picture
    /"event":"boss","state":"entered"/ { enteredTick = ticks + 1; enteredMs = value("t") }
    /"event":"boss","state":"destroyed"/ { destroyedTick = ticks + 1; destroyedMs = value("t") }
    /"event":"autopilot"/ {
      score = value("score"); attempts = value("attempts"); lost = value("shipsLost"); bombs = value("bombs")
      beams = value("beams"); shipHp = value("hitPoints"); bossHp = value("bossHitPoints")
      wraps = value("bossClockWraps"); jumps = value("bossJumps")
    }
    /"event":"digests"/ { frameDigest = value("frameDigest"); soundDigest = value("soundDigest"); sounds = value("sounds") }
    END {
      print "# " what ", recorded by tests/golden/record.sh; see README.md."
      print "score " score
      print "frames " frames
      print "last-frame " last
      print "boss-entered-tick " enteredTick
      print "boss-entered-seconds " enteredMs
      print "boss-destroyed-tick " destroyedTick
      print "boss-destroyed-seconds " destroyedMs
      print "frame-digest " frameDigest
      print "sound-digest " soundDigest
      print "sounds " sounds
      print "attempts " attempts
      print "ships-lost " lost
      print "bombs " bombs
      print "beams " beams
      print "ship-hit-points " shipHp
      print "boss-hit-points " bossHp
      print "boss-clock-wraps " wraps
      print "boss-jumps " jumps
      print "save/sys " sys
      print "save/clear " clear
    }' "$work/autopilot.jsonl" > "$here/$fixture"
}

# Stage 1 alone, the boss given its whole clock twice and a jump before it is killed.
autopilot_figures autopilot-boss-cycle.txt "The boss's whole cycle (--scene Stage --autopilot=boss-cycle)" \
  --scene Stage --autopilot=boss-cycle

# The autopilot from fresh settings, through the opening and the story.
autopilot_figures autopilot.txt "The autopilot from fresh settings" --autopilot
cp "$work/game/save/sys" "$work/sys-after-clear"

# The story with both choices away from the first, then two stage runs: continue, then give up.
fresh_folder
"$sim" --data "$work/game" --scene Story --input "$here/story-continues-bombs.input" --until 54 \
  --record "$here/story-continues-bombs.replay" > /dev/null

# The weapon shop, with the settings the autopilot's clear left behind.
fresh_folder
cp "$work/sys-after-clear" "$work/game/save/sys"
"$sim" --data "$work/game" --scene WeaponShop --input "$here/weapon-shop.input" \
  --record "$here/weapon-shop.replay" > /dev/null

for fixture in autopilot.txt autopilot-boss-cycle.txt; do
  echo "recorded $fixture: $(grep -v '^#' "$here/$fixture" | cut -c1-60 | tr '\n' ';')"
done
