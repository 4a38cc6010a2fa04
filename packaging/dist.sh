#!/usr/bin/env bash
# Writes a release into dist/ from the builds already made (./setup.sh dist makes them first):
#   kestran_<version>_amd64.deb     the Linux edition, as Debian installs games (<version>~pre for a
#                                   pre-release, made with placeholder addresses)
#   KESTRAN-<version>-windows.zip   the Windows edition's folder, portable
#   KESTRAN-<version>-web.zip       the web edition's folder, for any static host
#   SHA256SUMS
# Every file depends only on the commit: times are the last commit's (SOURCE_DATE_EPOCH),
# archive entries are sorted, owners and modes are fixed, and nothing names the build folder.
#   packaging/dist.sh [OUT]    (default dist/)
# KESTRAN_BUILD_DIR, KESTRAN_WINDOWS_BUILD_DIR and KESTRAN_WEB_BUILD_DIR name the builds;
# KESTRAN_DIST_EDITIONS picks some of "linux windows web" (all three by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
linux=${KESTRAN_BUILD_DIR:-build}
windows=${KESTRAN_WINDOWS_BUILD_DIR:-build-win}
web=${KESTRAN_WEB_BUILD_DIR:-build-web}
editions=${KESTRAN_DIST_EDITIONS:-linux windows web}
out=${1:-dist}

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export TZ=UTC LC_ALL=C.UTF-8
umask 022
# Configured again: the release's date and version inside the manual pages, the changelog and
# the AppStream data are the commit's, whatever commit the build folder was configured at.
cmake "$linux" >/dev/null
cache() { sed -n "s/^$1:[A-Z]*=//p" "$linux/CMakeCache.txt"; }
version=$(cache CMAKE_PROJECT_VERSION)
[ -n "$version" ] || { echo "dist: no configured build in $linux" >&2; exit 1; }
# A release made with placeholder addresses is a pre-release: its .deb's version sorts below
# the release's, and every artefact says so (cmake/Release.cmake); so does this, first and last.
debian_version=$(cache KESTRAN_RELEASE_DEBIAN_VERSION)
placeholders=$(cache KESTRAN_RELEASE_PLACEHOLDERS | sed 's/;/ and /g')
warn_prerelease() {
  [ -z "$placeholders" ] ||
    echo "dist: WARNING: a PRE-RELEASE: $placeholders hold placeholder addresses, and the packages say so;" \
      "configure $linux with -DKESTRAN_HOMEPAGE=https://... -DKESTRAN_MAINTAINER='Name <address>' for a release" >&2
}
warn_prerelease

work=$(mktemp -d "${TMPDIR:-/tmp}/kestran-dist-XXXXXX")
trap 'rm -rf "$work"' EXIT
rm -rf "$out"
mkdir -p "$out"
made=()

# Every time stamp the commit's, every mode one of two.
settle() {
  find "$1" -type d -exec chmod 0755 {} +
  find "$1" -type f -perm /111 -exec chmod 0755 {} +
  find "$1" -type f ! -perm /111 -exec chmod 0644 {} +
  find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

deb() {
  # What the package holds: the release's programs, data and desktop files, nothing of the
  # tests. The install is the component laid out for Debian, programs stripped.
  cmake --build "$linux" --target kestran_release
  local stage=$work/deb
  DESTDIR="$stage" cmake --install "$linux" --prefix /usr --component debian --strip >/dev/null
  settle "$stage/usr"

  # The libraries the programs need, as the system's own tool reads them off the programs;
  # the font comes from its package (the game asks fontconfig for it).
  mkdir -p "$work/shlibs/debian"
  printf 'Source: kestran\n\nPackage: kestran\nArchitecture: amd64\n' >"$work/shlibs/debian/control"
  local shlibs
  shlibs=$(cd "$work/shlibs" && dpkg-shlibdeps -O -e"$stage/usr/lib/games/kestran/KESTRAN_640_480" \
    -e"$stage/usr/lib/games/kestran/Launcher" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
  [ -n "$shlibs" ] || { echo "dist: dpkg-shlibdeps found no libraries" >&2; exit 1; }

  mkdir -p "$stage/DEBIAN"
  local size
  size=$(find "$stage/usr" -type f -printf '%s\n' | awk '{ k += int(($1 + 1023) / 1024) } END { print k }')
  cat >"$stage/DEBIAN/control" <<CONTROL
Package: kestran
Version: $debian_version
Architecture: amd64
Maintainer: $(cache KESTRAN_MAINTAINER)
Installed-Size: $size
Depends: $shlibs, fonts-ipafont-gothic
Section: games
Priority: optional
Homepage: $(cache KESTRAN_HOMEPAGE | sed 's#/*$#/#')
Description: horizontally scrolling shooting game with illustrated story scenes
 From the title a story plays out in backgrounds, portraits and dialogue;
 then the ship flies the first stage against waves of enemy craft and a boss,
 with a gun, a laser and bombs. The five best scores are kept.
 .
 The game plays with the keyboard or a game pad, in a window or on the full
 screen; a small launcher starts it too. Each user keeps a game folder of
 their own under ~/.local/share/kestran.
CONTROL
  (cd "$stage" && find usr -type f | sort | xargs md5sum) >"$stage/DEBIAN/md5sums"
  chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"
  settle "$stage/DEBIAN"
  # One compressor thread: xz's output with several differs from its output with one, and the
  # package must not depend on the machine's processors.
  dpkg-deb --root-owner-group -Zxz --threads-max=1 --build "$stage" "$out/kestran_${debian_version}_amd64.deb" >/dev/null
  made+=("kestran_${debian_version}_amd64.deb")
}

# A folder as players get it, zipped, with save/ empty where it has one; the command after
# the zip's name adds what the folder lacks.
zip_folder() {
  local from=$1 name=$2 zip=$3
  shift 3
  mkdir -p "$work/$zip"
  cp -r "$from" "$work/$zip/$name"
  rm -rf "$work/$zip/$name/save"
  if [ -d "$from/save" ]; then mkdir "$work/$zip/$name/save"; fi
  "$@"
  settle "$work/$zip"
  python3 packaging/zipdir.py "$work/$zip/$name" "$out/$zip"
  made+=("$zip")
}

windows_zip() {
  [ -f "$windows/KESTRAN/KESTRAN_640_480.exe" ] || { echo "dist: no Windows build in $windows" >&2; exit 1; }
  [ -f "$windows/KESTRAN/THIRD-PARTY-NOTICES.txt" ] ||
    { echo "dist: the Windows build in $windows wrote no notices" >&2; exit 1; }
  # The game keeps save\ beside the program, as the system does: it travels empty.
  zip_folder "$windows/KESTRAN" KESTRAN "KESTRAN-$version-windows.zip" true
}

web_zip() {
  [ -f "$web/KESTRAN/index.html" ] || { echo "dist: no web build in $web" >&2; exit 1; }
  [ -f "$web/words/THIRD-PARTY-NOTICES.txt" ] || { echo "dist: the web build in $web wrote no notices" >&2; exit 1; }
  cmake --build "$linux" --target kestran_screenshots
  local zip=KESTRAN-$version-web.zip
  # The page's host serves the screenshots the AppStream data points at, and the words the
  # web build wrote beside its folder: the readme, the terms, the notices, the fonts' licence
  # and what was changed in them.
  add_web_extras() {
    mkdir -p "$work/$zip/KESTRAN/screenshots"
    cp "$linux"/screenshots/*.png "$work/$zip/KESTRAN/screenshots/"
    cp "$web"/words/* "$work/$zip/KESTRAN/"
  }
  zip_folder "$web/KESTRAN" KESTRAN "$zip" add_web_extras
}

for edition in $editions; do
  case "$edition" in
    linux) deb ;;
    windows) windows_zip ;;
    web) web_zip ;;
    *) echo "dist: unknown edition $edition (linux, windows, web)" >&2; exit 2 ;;
  esac
done
(cd "$out" && sha256sum "${made[@]}" >SHA256SUMS)
touch -d "@$SOURCE_DATE_EPOCH" "$out"/*
for file in "${made[@]}" SHA256SUMS; do
  echo "dist: $(du -h "$out/$file" | cut -f1)	$out/$file"
done
warn_prerelease
