#!/usr/bin/env bash
# The Windows game in a real window: KESTRAN_640_480.exe under Wine on a private Xvfb
# screen, recorded (KESTRAN_RECORD). It must reach the title and show exactly the picture the
# Linux build draws there; with xdotool at hand the run also goes on into the stage, pressing
# Enter through the story. Screenshots of both go to SHOTS; afterwards the Linux runner
# replays the record on the same game folder, which must match frame for frame.
#   window-run.sh HOST_BUILD GAME_FOLDER SHOTS
# Exit 0 on success, 1 on failure, 77 when Xvfb is missing (skipped).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
host=$1 folder=$2 shots=$3
command -v Xvfb >/dev/null || { echo "skipped: no Xvfb"; exit 77; }
mkdir -p "$shots"
work=$(mktemp -d "${TMPDIR:-/tmp}/kestran-window-XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The game plays in a copy, so the build's save/ stays empty.
cp -r "$folder" "$work/KESTRAN"
rm -rf "$work/KESTRAN/save" && mkdir "$work/KESTRAN/save"

# The title's steady picture as the Linux build draws it, after the logo, on fresh data.
cp -r "$host/kestran" "$work/linux-data"
rm -rf "$work/linux-data/save" && mkdir "$work/linux-data/save"
# Hashed as records hash frames (the runner's frame log keeps the older hash of its figures).
"$host/kestran-sim" --data "$work/linux-data" --until 12 --record "$work/linux-title.krec" >/dev/null
title=$(sed -n 's/^present \([0-9a-f]*\) .*/\1/p' "$work/linux-title.krec" | tail -1)

display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "no free X display number"; exit 1; }
mkdir "$work/fb"
Xvfb ":$display" -screen 0 1024x768x24 -fbdir "$work/fb" -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
export DISPLAY=":$display"

record=$work/window.krec
screen=$work/fb/Xvfb_screen0
shot() { python3 "$here/xwd2png.py" "$screen" "$shots/$1.png"; echo "screenshot: $shots/$1.png"; }
presented() {
  if [ -f "$record" ]; then grep -c "^present $1" "$record" || true; else echo 0; fi
}

start=$SECONDS
(cd "$work/KESTRAN" && SDL_AUDIODRIVER=dummy KESTRAN_RECORD="$record" \
  "$here/wine-run" "$work/KESTRAN/KESTRAN_640_480.exe" >"$work/game.log" 2>&1) &
game=$!
pids+=($game)

# The title is reached when its steady picture has been presented.
until [ "$(presented "$title")" -gt 0 ]; do
  if ! kill -0 "$game" 2>/dev/null || [ $((SECONDS - start)) -gt 120 ]; then
    echo "the title never showed (Linux draws it as $title)"
    cat "$work/game.log"
    shot failed-title || true
    exit 1
  fi
  sleep 0.5
done
echo "title reached after $((SECONDS - start)) s, picture $title as on Linux"
sleep 1
shot title

if command -v xdotool >/dev/null; then
  # Through the story into the stage: Enter starts, and turns the dialogue's pages.
  window=$(xdotool search --name KESTRAN | head -1)
  for press in $(seq 150); do
    xdotool key --window "$window" Return 2>/dev/null || xdotool key Return
    sleep 0.4
    if [ "$press" = 30 ]; then shot story; fi
  done
  sleep 4
  shot stage
else
  echo "no xdotool: the run stops at the title"
fi

# The window's close box: the game ends as it does for a player, and closes its record.
"$here/wine-run" taskkill /im KESTRAN_640_480.exe >/dev/null 2>&1 || true
for _ in $(seq 60); do kill -0 "$game" 2>/dev/null || break; sleep 0.5; done
if kill -0 "$game" 2>/dev/null; then
  echo "the game did not end on WM_CLOSE"
  exit 1
fi
wait "$game" || true
echo "frames presented: $(grep -c '^present' "$record")"
tail -1 "$record"
echo "the Windows record replayed on Linux:"
"$host/kestran-sim" --data "$work/KESTRAN" --replay "$record"
