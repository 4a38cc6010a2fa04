#!/usr/bin/env bash
# Builds the libraries of the Windows edition as static MinGW-w64 libraries, from Debian's
# own source packages, into a cache outside the clone:
#   ${XDG_CACHE_HOME:-~/.cache}/kestran/win-deps-KEY
# KEY is made from the pinned versions, the compiler's version and this folder's scripts, so
# a second run finds the folder complete and does nothing; a change to any of them builds a
# fresh one. The last line printed is the folder.
#
# Only the upstream ("orig") tarballs are used. A mirror that lacks a Debian diff makes
# `apt-get source` fail after the orig tarball arrived: that is tolerated, a missing or
# differently versioned orig tarball is not.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# source package, upstream version, folder in its orig tarball
PINNED=(
  "libogg 1.3.5 libogg-1.3.5"
  "libvorbis 1.3.7 libvorbis-1.3.7"
  "libpng1.6 1.6.39 libpng-1.6.39"
  "freetype 2.12.1 freetype-2.12.1"
  "pixman 0.42.2 pixman-0.42.2"
  "libsdl2 2.26.5 SDL2-2.26.5"
  "libsdl2-mixer 2.6.2 SDL2_mixer-2.6.2"
  "benchmark 1.7.1 benchmark-1.7.1"
)
TRIPLE=x86_64-w64-mingw32
ZLIB_A=/usr/$TRIPLE/lib/libz.a
GTEST_SRC=/usr/src/googletest

log() { echo "win-deps: $*" >&2; }

cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/kestran
mkdir -p "$cache_root"

gtest_version=$(dpkg-query -W -f='${Version}' googletest 2>/dev/null || echo none)
key=$( {
  printf '%s\n' "${PINNED[@]}" "googletest $gtest_version"
  $TRIPLE-gcc-posix --version | head -1
  cat "$here/deps.sh" "$here/toolchain.cmake"
} | sha256sum | cut -c1-16)
prefix=$cache_root/win-deps-$key

if [ -f "$prefix/.complete" ]; then
  log "up to date in $prefix"
  echo "$prefix"
  exit 0
fi

# One builder at a time: a second setup run waits for the first instead of racing it.
exec 9>"$cache_root/win-deps.lock"
flock 9
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# A deb-src entry for the suites the machine already installs from, in a file of our own.
ensure_deb_src() {
  local entry=/etc/apt/sources.list.d/kestran-deb-src.sources
  local wanted
  wanted=$(
    {
      for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && [ "$f" != "$entry" ] && cat "$f" && echo
      done
    } | awk -v RS= -v ORS='\n\n' '
      /(^|\n)Types:([^\n]*[ \t])?deb([ \t\n]|$)/ && /(^|\n)URIs:[^\n]*debian/ {
        gsub(/(^|\n)#[^\n]*/, "")
        sub(/Types:[^\n]*/, "Types: deb-src")
        print
      }'
    if [ -f /etc/apt/sources.list ]; then
      grep -E '^deb[[:space:]]' /etc/apt/sources.list | grep debian | sed 's/^deb /deb-src /' |
        while read -r _ uri suite comps; do
          printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n\n' "$uri" "$suite" "$comps"
        done
    fi
  )
  if [ -z "$wanted" ]; then
    log "no Debian 'deb' entry found in /etc/apt to derive a deb-src entry from"
    exit 1
  fi
  if [ ! -f "$entry" ] || [ "$(cat "$entry")" != "$wanted" ]; then
    log "adding $entry"
    printf '%s\n' "$wanted" | $SUDO tee "$entry" >/dev/null
    $SUDO apt-get update -o DPkg::Lock::Timeout=600 >/dev/null
  elif ! apt-cache showsrc libogg >/dev/null 2>&1 || [ -z "$(apt-cache showsrc libogg 2>/dev/null)" ]; then
    $SUDO apt-get update -o DPkg::Lock::Timeout=600 >/dev/null
  fi
}

sources=$cache_root/win-sources
mkdir -p "$sources"

orig_tarball() {  # package version -> path of its main orig tarball, or nothing
  ls "$sources/$1_$2"*.orig.tar.* 2>/dev/null | grep -v -E '\.asc$|orig-[^.]+\.tar' | head -1 || true
}

fetch() {
  local pkg=$1 version=$2
  [ -n "$(orig_tarball "$pkg" "$version")" ] && return 0
  ensure_deb_src
  log "fetching source of $pkg"
  (cd "$sources" && apt-get source --download-only "$pkg" >"$sources/$pkg.fetch.log" 2>&1) ||
    log "apt-get source $pkg failed (see $sources/$pkg.fetch.log); going on if its orig tarball arrived"
  if [ -z "$(orig_tarball "$pkg" "$version")" ]; then
    log "no orig tarball of $pkg $version arrived; the archive offers:"
    ls "$sources/$pkg"_* >&2 2>/dev/null || true
    exit 1
  fi
}

for entry in "${PINNED[@]}"; do
  read -r pkg version _ <<<"$entry"
  fetch "$pkg" "$version"
done
[ -f "$GTEST_SRC/CMakeLists.txt" ] || { log "GoogleTest sources missing ($GTEST_SRC): install googletest"; exit 1; }
[ -f "$ZLIB_A" ] || { log "$ZLIB_A missing: install libz-mingw-w64-dev"; exit 1; }

rm -rf "$prefix"
work=$cache_root/win-build-$key
rm -rf "$work"
mkdir -p "$prefix/logs" "$work"

unpack() {  # package version folder -> unpacked source folder
  local pkg=$1 version=$2 folder=$3 tarball
  tarball=$(orig_tarball "$pkg" "$version")
  tar -C "$work" -xf "$tarball"
  if [ ! -d "$work/$folder" ]; then
    log "$tarball did not unpack into $folder"
    exit 1
  fi
  echo "$work/$folder"
}

jobs=${KESTRAN_JOBS:-$(nproc)}
export KESTRAN_WIN_DEPS=$prefix
# The libraries name their source files in their messages (SDL's assertions): named from the
# unpacked folder, not from this cache, whose path holds the user's home and the key.
export CFLAGS="-ffile-prefix-map=$work=." CXXFLAGS="-ffile-prefix-map=$work=."
CMAKE_COMMON=(
  -G Ninja
  -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake"
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix"
  -DBUILD_SHARED_LIBS=OFF
  -DZLIB_LIBRARY="$ZLIB_A"
  -DZLIB_INCLUDE_DIR=/usr/$TRIPLE/include
)

cmake_build() {  # name source-folder extra-options...
  local name=$1 src=$2
  shift 2
  local start=$SECONDS
  log "building $name"
  if ! {
    nice cmake -S "$src" -B "$work/build-$name" "${CMAKE_COMMON[@]}" "$@" &&
      nice cmake --build "$work/build-$name" -j "$jobs" &&
      cmake --install "$work/build-$name"
  } >"$prefix/logs/$name.log" 2>&1; then
    tail -30 "$prefix/logs/$name.log" >&2
    log "$name failed; the whole log is $prefix/logs/$name.log"
    exit 1
  fi
  log "$name done in $((SECONDS - start)) s"
}

total=$SECONDS
declare -A src
for entry in "${PINNED[@]}"; do
  read -r pkg version folder <<<"$entry"
  src[$pkg]=$(unpack "$pkg" "$version" "$folder")
done

cmake_build ogg "${src[libogg]}" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
cmake_build vorbis "${src[libvorbis]}" -DBUILD_TESTING=OFF
cmake_build png "${src[libpng1.6]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
# FreeType with the system's zlib (its own copy would clash with libz.a) and nothing else.
cmake_build freetype "${src[freetype]}" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_build sdl2 "${src[libsdl2]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# The mixer plays wave data only: the game decodes its music itself, and every other decoder
# would be one more parser for damaged files to reach.
cmake_build sdl2-mixer "${src[libsdl2-mixer]}" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= \
  -DSDL2MIXER_WAVE=ON
cmake_build googletest "$GTEST_SRC" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
cmake_build benchmark "${src[benchmark]}" -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
  -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_LTO=OFF -DBENCHMARK_ENABLE_INSTALL=ON \
  -DBENCHMARK_INSTALL_DOCS=OFF

# pixman offers meson and autotools, no CMake; autotools needs nothing beyond the toolchain.
start=$SECONDS
log "building pixman"
mkdir -p "$work/build-pixman"
if ! (
  cd "$work/build-pixman" &&
    nice "${src[pixman]}/configure" --host=$TRIPLE --prefix="$prefix" --disable-shared --enable-static \
      --disable-gtk --disable-libpng --disable-openmp --disable-loongson-mmi --disable-arm-simd \
      --disable-arm-neon --disable-arm-a64-neon --disable-mips-dspr2 --disable-vmx \
      CC=$TRIPLE-gcc-posix AR=$TRIPLE-gcc-ar-posix RANLIB=$TRIPLE-gcc-ranlib-posix CFLAGS="-O2 $CFLAGS" &&
    nice make -C pixman -j "$jobs" &&
    make -C pixman install && make install-pkgconfigDATA
) >"$prefix/logs/pixman.log" 2>&1; then
  tail -30 "$prefix/logs/pixman.log" >&2
  log "pixman failed; the whole log is $prefix/logs/pixman.log"
  exit 1
fi
log "pixman done in $((SECONDS - start)) s"

printf '%s\n' "${PINNED[@]}" "googletest $gtest_version" >"$prefix/VERSIONS"
rm -rf "$work"
touch "$prefix/.complete"
log "all built in $((SECONDS - total)) s into $prefix"
echo "$prefix"
