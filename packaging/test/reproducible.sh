#!/usr/bin/env bash
# Two releases of one commit from two folders must be the same bytes. The first is dist/ of this
# clone; the second is made in a fresh clone of the same commit beside it, with the Linux and web
# builds done again there: configured anew, the data generated anew, the programs linked anew,
# the screenshots taken anew, all packed anew at another time. Compiling is what is not done
# twice: ccache hands the second build the objects of the first (CCACHE_BASEDIR makes the two
# clones' commands alike), so the compiler is trusted to give one output for one input; that no
# file of the packages names the folder it was built in is checked by looking, below.
#   reproducible.sh [DIST]    (default dist/, made by ./setup.sh dist)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
first=$(cd "${1:-$root/dist}" && pwd)
parent=$(dirname "$root")
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$parent}
again=$parent/$(basename "$root")-again-$$
trap 'rm -rf "$again"' EXIT

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$root/build/CMakeCache.txt")
packages=("kestran_${version}_amd64.deb" "KESTRAN-$version-web.zip")

step_start=$SECONDS
step() { echo "reproducible: $1 in $((SECONDS - step_start)) s"; step_start=$SECONDS; }
git clone -q --shared --no-checkout "$root" "$again"
git -C "$again" checkout -q --detach "$(git -C "$root" rev-parse HEAD)"
cd "$again"
step "cloned"
nice cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
nice cmake --build build --target kestran_release kestran-sim >"$again/linux.log"
step "Linux build (programs, data, screenshots)"
KESTRAN_WEB_DEPS=$(sed -n 's/^KESTRAN_WEB_DEPS:[A-Z]*=//p' "$root/build-web/CMakeCache.txt") \
  KESTRAN_WEB_TARGET=KESTRAN_640_480 cross/web/build.sh >"$again/web.log"
step "web build"
KESTRAN_DIST_EDITIONS="linux web" packaging/dist.sh "$again/dist"
step "packed"

status=0
for package in "${packages[@]}"; do
  (cd "$first" && sha256sum "$package")
  (cd "$again/dist" && sha256sum "$package")
  cmp -s "$first/$package" "$again/dist/$package" || { echo "DIFFERENT: $package"; status=1; }
done
# No build folder inside: neither clone's path appears in any file of either package.
mkdir "$again/unpacked"
dpkg-deb -x "$again/dist/${packages[0]}" "$again/unpacked/deb"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
  "$again/dist/${packages[1]}" "$again/unpacked/web"
for path in "$root" "$again"; do
  if grep -rlF "$path" "$again/unpacked"; then
    echo "the packages name the build folder $path"
    status=1
  fi
done
[ $status = 0 ] && echo "identical: ${packages[*]} from $root and from $again"
exit $status
