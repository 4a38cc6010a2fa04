#!/usr/bin/env bash
# The Debian package as a player meets it: installed with dpkg, the game started by an ordinary
# user (not root) through a link to its command, from a clean home on a private Xvfb screen,
# until it shows the title (the very picture the headless runner draws there, and a screenshot
# that is not black), its records written under that home's XDG_DATA_HOME, its window's class
# the one its desktop entry names; a second copy of the same user from another session (no
# runtime folder, no display) refused; from a read-only home the player told that nothing is
# kept, then the title all the same; a replay kept by the headless runner known by its file
# type and opened with the game's desktop entry, played to its end in the game's window with the
# player's records untouched; the launcher started by its desktop entry's command until its
# dialog shows; an upgrade to a newer package keeping the records; then the package
# removed and purged: nothing of it is left under /usr, and the player's records stay.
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
chmod 755 "$work"
user=kestran-player-$$
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  pkill -KILL -u "$user" 2>/dev/null || true
  wait 2>/dev/null || true
  dpkg -P kestran >/dev/null 2>&1 || true
  find "${TMPDIR:-/tmp}" -maxdepth 1 -name 'kestran-*' -user "$user" -exec rm -rf {} + 2>/dev/null || true
  userdel "$user" 2>/dev/null || true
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

# A player: an ordinary user of their own with a clean home, nothing of ours in the
# environment, a desktop session's runtime folder.
home=$work/home
useradd --no-create-home --home-dir "$home" --user-group --shell /bin/sh "$user" || fail "useradd"
mkdir -p "$home/bin" "$work/runtime"
chown -R "$user:$user" "$home" "$work/runtime"
chmod 700 "$work/runtime"
as_player() { setpriv --reuid="$user" --regid="$user" --init-groups "$@"; }
player() {
  as_player env -i HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$work/runtime" \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/games DISPLAY="$display" SDL_AUDIODRIVER=dummy LANG=C.UTF-8 "$@"
}
# Ends what the player started: the shell that started it and every program of the player's.
stop_player() {
  kill "$1" 2>/dev/null || true
  pkill -u "$user" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  for _ in $(seq 50); do pgrep -u "$user" >/dev/null || return 0; sleep 0.1; done
  pkill -KILL -u "$user" 2>/dev/null || true
}
# The windows on the screen by the name or class given (a pattern), one id a line.
windows() { env -i DISPLAY="$display" xdotool search --onlyvisible "$@" 2>/dev/null || true; }
# Waits until a window the search given finds shows; fails if `pid` ends first.
wait_window() {
  local pid=$1 what=$2 start=$SECONDS
  shift 2
  until [ -n "$(windows "$@")" ]; do
    kill -0 "$pid" 2>/dev/null || fail "$what: ended before its window showed"
    [ $((SECONDS - start)) -lt 60 ] || fail "$what: no window after 60 s"
    sleep 0.5
  done
  echo "$what shown after $((SECONDS - start)) s"
}
# Waits until the game's recording shows the title picture; fails if the game ends first.
wait_title() {
  local record=$1 game=$2 start=$SECONDS
  until [ -f "$record" ] && grep -q "^present $title" "$record"; do
    kill -0 "$game" 2>/dev/null || fail "the game ended before its title"
    [ $((SECONDS - start)) -lt 120 ] || fail "no title after 120 s (the runner draws it as $title)"
    sleep 0.5
  done
  echo "title reached after $((SECONDS - start)) s"
}
# The share of the screen's pixels that are not black, in thousandths.
lit() { python3 "$here/lit.py" "$screen"; }

# The title's steady picture, as the headless runner draws it from the installed data.
cp -r /usr/share/games/kestran "$work/reference"
mkdir "$work/reference/save"
# Hashed as records hash frames (the runner's frame log keeps the older hash of its figures).
"$build/kestran-sim" --data "$work/reference" --until 12 --record "$work/reference.krec" >/dev/null
title=$(sed -n 's/^present \([0-9a-f]*\) .*/\1/p' "$work/reference.krec" | tail -1)

echo "== kestran, through a link, from a clean home, as $user"
ln -s /usr/games/kestran "$home/bin/play-kestran"
record=$home/game.krec
player KESTRAN_RECORD="$record" "$home/bin/play-kestran" >"$work/game.log" 2>&1 &
game=$!
pids+=($game)
wait_title "$record" "$game"
sleep 1
python3 "$here/../../cross/windows/xwd2png.py" "$screen" "$shots/installed-title.png"
echo "picture $title; screenshot $shots/installed-title.png"
[ "$(lit)" -gt 100 ] || fail "the screen is black"
sys=$home/data/kestran/save/sys
[ -f "$sys" ] || fail "no save/sys under XDG_DATA_HOME ($home/data/kestran)"
[ "$(stat -c %U "$sys")" = "$user" ] || fail "save/sys belongs to $(stat -c %U "$sys"), not the player"
echo "records: $(stat -c %s "$sys") bytes in \$XDG_DATA_HOME/kestran/save/sys"
class=$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/kestran.desktop)
[ -n "$class" ] || fail "the desktop entry names no StartupWMClass"
[ -n "$(windows --class "^$class\$")" ] || fail "no window of class $class: docks cannot match the game to its entry"
echo "the game's window has the class its desktop entry names: $class"

echo "== a second copy of the same user, from another session"
if as_player env -i HOME="$home" XDG_DATA_HOME="$home/data" PATH=/usr/bin:/bin:/usr/games \
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LANG=C.UTF-8 timeout 60 kestran >"$work/second.log" 2>&1; then :; fi
grep -q "KESTRANはすでに起動されています" "$work/second.log" || fail "a second copy on the same records was not refused"
pgrep -u "$user" -x KESTRAN_640_480 >/dev/null || fail "the first copy ended"
echo "refused with the game's message; the first copy plays on"
stop_player "$game"

echo "== kestran from a read-only home"
rohome=$work/rohome
mkdir "$rohome"
chmod 555 "$rohome"
rorecord=$work/rorecord/game.krec
mkdir "$work/rorecord" && chown "$user" "$work/rorecord"
as_player env -i HOME="$rohome" XDG_RUNTIME_DIR="$work/runtime" PATH=/usr/bin:/bin:/usr/games \
  DISPLAY="$display" SDL_AUDIODRIVER=dummy LANG=C.UTF-8 KESTRAN_RECORD="$rorecord" kestran >"$work/readonly.log" 2>&1 &
game=$!
pids+=($game)
# First the box that says why nothing is kept; it is answered as a player would.
wait_window "$game" "the box" --name .
sleep 1
python3 "$here/../../cross/windows/xwd2png.py" "$screen" "$shots/installed-readonly-box.png"
grep -q "記録は残りません" "$work/readonly.log" || fail "the script did not say that nothing is kept"
box=$(windows --name . | head -1)
env -i DISPLAY="$display" xdotool windowfocus "$box" sleep 0.3 key Return
wait_title "$rorecord" "$game"
echo "told (screenshot $shots/installed-readonly-box.png), then played from a folder of its own"
stop_player "$game"

echo "== a replay opened from the desktop"
# A kept stage attempt, made by the headless runner from the installed data (the autopilot
# clears the stage, which saves: a watch must keep that from the player's records).
cp -r /usr/share/games/kestran "$work/attempt"
mkdir "$work/attempt/save"
"$build/kestran-sim" --data "$work/attempt" --scene Stage --autopilot --keep-attempts >"$work/attempt.log" 2>&1 ||
  fail "the runner kept no attempt"
mkdir "$home/replays"
cp "$work/attempt/save/replays/best-stage1.kestran-replay" "$home/replays/best run.kestran-replay"
chown -R "$user:$user" "$home/replays"
# As a GNOME session asks (through GIO, which reads the shared MIME database); xdg-mime's own
# fallback asks file(1), which names every gzip file alike.
type=$(player XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$home/replays/best run.kestran-replay")
[ "$type" = application/x-kestran-replay ] || fail "the replay's file type is '$type'"
default=$(player xdg-mime query default application/x-kestran-replay)
[ "$default" = kestran.desktop ] || fail "replays open with '$default', not kestran.desktop"
echo "a replay is $type, opened with $default"
command=$(sed -n 's/^Exec=//p' /usr/share/applications/kestran.desktop)
case "$command" in *" %f") ;; *) fail "the desktop entry's command takes no file: $command" ;; esac
saves_before=$(cd "$home/data/kestran/save" && find . -type f -exec sha256sum {} + | sort)
# The entry's command on the file, named from the folder it is in, as a file manager may.
(cd "$home/replays" && player ${command% %f} "best run.kestran-replay") >"$work/watch.log" 2>&1 &
watch=$!
pids+=($watch)
wait_window "$watch" "the replay's window" --class '^kestran$'
start=$SECONDS
while kill -0 "$watch" 2>/dev/null; do
  [ $((SECONDS - start)) -lt 240 ] || fail "the replay did not end in 240 s"
  sleep 1
done
wait "$watch" || fail "the replay ended with $? ($(tail -3 "$work/watch.log"))"
grep -q "frames identical" "$work/watch.log" || fail "the replay did not play to its end"
echo "played to its end in $((SECONDS - start)) s: $(grep -o '[0-9]* frames identical' "$work/watch.log")"
saves_after=$(cd "$home/data/kestran/save" && find . -type f -exec sha256sum {} + | sort)
[ "$saves_after" = "$saves_before" ] || fail "watching changed the player's records"
echo "the player's records are as they were"

echo "== the launcher's desktop entry"
entry=/usr/share/applications/kestran-launcher.desktop
command=$(sed -n 's/^Exec=//p' "$entry")
[ -n "$command" ] || fail "no Exec in $entry"
echo "Exec=$command"
player $command >"$work/launcher.log" 2>&1 &
launcher=$!
pids+=($launcher)
wait_window "$launcher" "the launcher's dialog" --name "KESTRAN LAUNCER"
sleep 1
python3 "$here/../../cross/windows/xwd2png.py" "$screen" "$shots/installed-launcher.png"
echo "screenshot $shots/installed-launcher.png"
[ "$(lit)" -gt 20 ] || fail "the screen is black"
stop_player "$launcher"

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
echo "== an upgrade to a newer package"
# The same package relabelled one version on: what dpkg does to an installed KESTRAN on upgrade.
before=$(sha256sum <"$sys")
dpkg-deb -R "$deb" "$work/newer"
version=$(sed -n 's/^Version: //p' "$work/newer/DEBIAN/control")
sed -i "s/^Version: .*/Version: $version+1/" "$work/newer/DEBIAN/control"
dpkg-deb --root-owner-group -b "$work/newer" "$work/newer.deb" >/dev/null
dpkg -i "$work/newer.deb" >>"$work/dpkg.log" 2>&1 || fail "dpkg -i of the newer package"
[ "$(dpkg-query -W -f='${Version}' kestran)" = "$version+1" ] || fail "the newer package is not installed"
[ "$(sha256sum <"$sys")" = "$before" ] || fail "the upgrade changed the player's records"
record=$home/upgraded.krec
player KESTRAN_RECORD="$record" kestran >"$work/upgraded.log" 2>&1 &
game=$!
pids+=($game)
wait_title "$record" "$game"
stop_player "$game"
echo "upgraded from $version to $version+1: the records stay, the game plays"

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
