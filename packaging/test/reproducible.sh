#!/usr/bin/env bash
# Two releases of one commit from two folders must be the same bytes. The first is dist/ of this
# clone; the second is made in a fresh clone of the same commit beside it, configured with every
# setting the first build was (release-settings.sh), with the builds done again there:
# configured anew, the data generated anew, the programs linked anew, the screenshots taken
# anew, all packed anew at another time. That no file of the packages names a folder it was
# built in (either clone, or the libraries' cache) is checked by looking, below.
#
# The quick form (CI) compares the .deb and the web zip. Compiling is what it does not do twice:
# ccache hands the second build the objects of the first (CCACHE_BASEDIR makes the two clones'
# commands alike), and the web edition's libraries are the first build's.
#
# --full (by hand: half an hour to an hour on two busy cores) compares all three artefacts, with the second release
# built as differently as reprotest would build it: without the compiler cache, the Windows and
# web editions' libraries built again from Debian's sources into a cache of their own, later,
# with another umask, locale and time zone.
#   reproducible.sh [--full] [DIST]    (default dist/, made by ./setup.sh dist)
set -euo pipefail
full=false
if [ "${1:-}" = --full ]; then
  full=true
  shift
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
first=$(cd "${1:-$root/dist}" && pwd)
parent=$(dirname "$root")
first_cache=${XDG_CACHE_HOME:-$HOME/.cache}/kestran
again=$parent/$(basename "$root")-again-$$
trap 'rm -rf "$again"' EXIT
mapfile -t settings < <("$root/packaging/test/release-settings.sh" "$root/build")
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-2} KESTRAN_JOBS=${KESTRAN_JOBS:-2}

if $full; then
  editions="linux windows web"
  export CCACHE_DISABLE=1
  # The libraries' cache of the second build: the Windows and web scripts build theirs into
  # $XDG_CACHE_HOME/kestran. Debian's source packages are copied over as the first build
  # fetched them: the same files apt-get would fetch again.
  export XDG_CACHE_HOME=$again-cache
  trap 'rm -rf "$again" "$XDG_CACHE_HOME"' EXIT
  mkdir -p "$XDG_CACHE_HOME/kestran"
  for sources in win-sources web-src; do
    [ ! -d "$first_cache/$sources" ] || cp -r "$first_cache/$sources" "$XDG_CACHE_HOME/kestran/"
  done
  # Another locale than this one's, the first of these the machine has.
  normal() { tr 'A-Z' 'a-z' | tr -d '-'; }
  here=$(locale | sed -n 's/^LC_CTYPE="\?\([^"]*\)"\?$/\1/p' | normal)
  for candidate in ja_JP.UTF-8 fr_FR.UTF-8 C; do
    name=$(echo "$candidate" | normal)
    if [ "$name" != "$here" ] && { [ "$candidate" = C ] || locale -a | normal | grep -qx "$name"; }; then
      break
    fi
  done
  export LC_ALL=$candidate LANG=$candidate TZ=Pacific/Auckland
  umask 0002
  echo "reproducible: the second release without ccache, its libraries built in $XDG_CACHE_HOME," \
    "LC_ALL=$LC_ALL TZ=$TZ umask $(umask)"
else
  editions="linux web"
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$parent}
fi

step_start=$SECONDS
step() { echo "reproducible: $1 in $((SECONDS - step_start)) s"; step_start=$SECONDS; }
# A step's output goes to its log, whose end is shown when it fails (the clone goes at the end).
logged() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 || { tail -40 "$log"; echo "reproducible: failed: $*"; exit 1; }
}
git clone -q --shared --no-checkout "$root" "$again"
git -C "$again" checkout -q --detach "$(git -C "$root" rev-parse HEAD)"
cd "$again"
step "cloned"

logged "$again/configure.log" nice cmake -S . -B build -G Ninja "${settings[@]}"
logged "$again/linux.log" nice cmake --build build --target kestran_release kestran-sim kestran-mathtable
step "Linux build (programs, data, screenshots)"
if $full; then
  logged "$again/windows.log" env KESTRAN_WINDOWS_TARGET=kestran_zip nice cross/windows/build.sh build
  step "Windows build, its libraries too"
  logged "$again/web.log" env KESTRAN_WEB_TARGET=KESTRAN_640_480 cross/web/build.sh
  step "web build, its libraries too"
else
  logged "$again/web.log" env KESTRAN_WEB_DEPS="$(sed -n 's/^KESTRAN_WEB_DEPS:[A-Z]*=//p' "$root/build-web/CMakeCache.txt")" \
    KESTRAN_WEB_TARGET=KESTRAN_640_480 cross/web/build.sh
  step "web build"
fi
KESTRAN_DIST_EDITIONS=$editions packaging/dist.sh "$again/dist"
step "packed"

status=0
cd "$again/dist"
packages=()
for package in *; do
  # The quick form's checksums list two packages of three.
  $full || [ "$package" != SHA256SUMS ] && packages+=("$package")
done
for package in "${packages[@]}"; do
  (cd "$first" && sha256sum "$package") || true
  sha256sum "$package"
  cmp -s "$first/$package" "$package" || { echo "DIFFERENT: $package"; status=1; }
done
if $full && [ "$(cd "$first" && echo *)" != "${packages[*]}" ]; then
  echo "DIFFERENT: $first holds $(cd "$first" && echo *), the second release ${packages[*]}"
  status=1
fi

# No build folder inside: neither clone's path nor the libraries' cache appears in any file of
# any package.
mkdir "$again/unpacked"
for package in "${packages[@]}"; do
  case "$package" in
    *.deb) dpkg-deb -x "$package" "$again/unpacked/$package" ;;
    *.zip) python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
      "$package" "$again/unpacked/$package" ;;
  esac
done
for path in "$root" "$again" "$first_cache" ${XDG_CACHE_HOME:+"$XDG_CACHE_HOME"}; do
  if grep -rlF "$path" "$again/unpacked"; then
    echo "the packages name the build folder $path"
    status=1
  fi
done
if [ $status = 0 ]; then
  echo "identical: ${packages[*]} from $root and from $again"
else
  # Kept to be compared (diffoscope FIRST SECOND).
  rm -rf "$root/dist-again"
  mv "$again/dist" "$root/dist-again"
  echo "the second release is kept in $root/dist-again"
fi
exit $status
