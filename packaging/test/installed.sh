#!/usr/bin/env bash
# The Debian package as a player meets it: installed with dpkg, the game started by its command
# from a clean home on a private Xvfb screen until it shows the title (the very picture the
# headless runner draws there, and a screenshot that is not black), its records written under
# that home's XDG_DATA_HOME; the launcher started by its desktop entry's command until its
# dialog shows; then the package removed and purged: nothing of it is left under /usr, and
# the player's records stay.
#   installed.sh DEB LINUX_BUILD SHOTS
# Exit 0 on success, 1 on failure, 77 when it cannot run here (not root, no Xvfb).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
build=$(cd "$2" && pwd)
mkdir -p "$3"
shots=$(cd "$3" && pwd)
[ "$(id -u)" = 0 ] || { echo "skipped: installing a package needs root"; exit 77; }
command -v Xvfb >/dev/null || { echo "skipped: no Xvfb"; exit 77; }
command -v xdotool >/dev/null || { echo "skipped: no xdotool"; exit 77; }
if dpkg-query -W -f='${Status}' kestran 2>/dev/null | grep -q installed; then
  echo "kestran is installed already: this test installs and removes it itself"
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kestran-installed-XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  dpkg -P kestran >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  for log in "$work"/*.log; do [ -s "$log" ] && { echo "--- $log"; cat "$log"; }; done
  exit 1
}

echo "== dpkg -i $(basename "$deb")"
dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || fail "dpkg -i"
dpkg -L kestran | sort >"$work/files"
echo "$(wc -l <"$work/files") paths installed"

# A screen of our own: Xvfb picks a free display and says which.
mkdir "$work/fb"
exec 3>"$work/display"
Xvfb -displayfd 3 -br -screen 0 1024x768x24 -fbdir "$work/fb" -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
display=:$(head -1 "$work/display")
screen=$work/fb/Xvfb_screen0

# A player: a clean home, nothing of ours in the environment.
home=$work/home
mkdir "$home"
player() {
  env -i HOME="$home" XDG_DATA_HOME="$home/data" PATH=/usr/local/bin:/usr/bin:/bin:/usr/games \
    DISPLAY="$display" SDL_AUDIODRIVER=dummy LANG=C.UTF-8 "$@"
}
# The share of the screen's pixels that are not black, in thousandths.
lit() { python3 "$here/lit.py" "$screen"; }

# The title's steady picture, as the headless runner draws it from the installed data.
cp -r /usr/share/games/kestran "$work/reference"
mkdir "$work/reference/save"
title=$("$build/kestran-sim" --data "$work/reference" --until 12 --log-frames |
  sed -n 's/.*"event":"frame".*"hash":"\([0-9a-f]*\)".*/\1/p' | tail -1)

echo "== kestran, from a clean home"
record=$work/game.krec
player KESTRAN_RECORD="$record" kestran >"$work/game.log" 2>&1 &
game=$!
pids+=($game)
start=$SECONDS
until [ -f "$record" ] && grep -q "^present $title" "$record"; do
  kill -0 "$game" 2>/dev/null || fail "the game ended before its title"
  [ $((SECONDS - start)) -lt 120 ] || fail "no title after 120 s (the runner draws it as $title)"
  sleep 0.5
done
sleep 1
python3 "$here/../../cross/windows/xwd2png.py" "$screen" "$shots/installed-title.png"
echo "title reached after $((SECONDS - start)) s, picture $title; screenshot $shots/installed-title.png"
[ "$(lit)" -gt 100 ] || fail "the screen is black"
sys=$home/data/kestran/save/sys
[ -f "$sys" ] || fail "no save/sys under XDG_DATA_HOME ($home/data/kestran)"
echo "records: $(stat -c %s "$sys") bytes in \$XDG_DATA_HOME/kestran/save/sys"
kill "$game"
wait "$game" 2>/dev/null || true

echo "== the launcher's desktop entry"
entry=/usr/share/applications/kestran-launcher.desktop
command=$(sed -n 's/^Exec=//p' "$entry")
[ -n "$command" ] || fail "no Exec in $entry"
echo "Exec=$command"
player $command >"$work/launcher.log" 2>&1 &
launcher=$!
pids+=($launcher)
start=$SECONDS
until player xdotool search --onlyvisible --name "KESTRAN LAUNCER" >/dev/null 2>&1; do
  kill -0 "$launcher" 2>/dev/null || fail "the launcher ended without a dialog"
  [ $((SECONDS - start)) -lt 60 ] || fail "no launcher dialog after 60 s"
  sleep 0.5
done
sleep 1
python3 "$here/../../cross/windows/xwd2png.py" "$screen" "$shots/installed-launcher.png"
echo "dialog shown after $((SECONDS - start)) s; screenshot $shots/installed-launcher.png"
[ "$(lit)" -gt 20 ] || fail "the screen is black"
kill "$launcher"
wait "$launcher" 2>/dev/null || true

# Nothing of the package may stay: every file gone, and every folder no other package uses.
left() {
  while read -r path; do
    case "$path" in /usr/*) ;; *) continue ;; esac
    [ -e "$path" ] || [ -L "$path" ] || continue
    if [ -d "$path" ] && [ ! -L "$path" ]; then
      dpkg-query -S "$path" >/dev/null 2>&1 && continue
      [ -z "$(ls -A "$path")" ] || { echo "$path"; continue; }
    fi
    echo "$path"
  done <"$work/files"
}
echo "== dpkg -r, dpkg -P"
dpkg -r kestran >>"$work/dpkg.log" 2>&1 || fail "dpkg -r"
remains=$(left)
[ -z "$remains" ] || fail "left under /usr after removing: $remains"
dpkg -P kestran >>"$work/dpkg.log" 2>&1 || fail "dpkg -P"
remains=$(left)
[ -z "$remains" ] || fail "left under /usr after purging: $remains"
find /usr -name '*kestran*' -not -path '/usr/local/*' | grep . && fail "something named kestran is left under /usr"
[ -f "$sys" ] || fail "the player's records went with the package"
echo "removed: nothing of the package under /usr; the player's save/sys stays ($(stat -c %s "$sys") bytes)"
