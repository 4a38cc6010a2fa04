#!/usr/bin/env bash
# Builds the libraries the web edition links (SDL2, SDL2_mixer, zlib, libpng, libogg,
# libvorbis, FreeType) for the browser, from Debian's own source packages with Debian's
# patches applied, into a prefix in the user's cache. Nothing comes from the internet but
# Debian's archive: Emscripten's "ports" would download their sources and are not used.
# Prints the prefix. Safe to run again: a finished prefix is used as it is.
set -euo pipefail
source "$(dirname "$0")/env.sh"

PREFIX=$(web_deps_prefix)
if [ -f "$PREFIX/.complete" ]; then
  echo "$PREFIX"
  exit 0
fi

SRC=$KESTRAN_CACHE/web-src
WORK=$KESTRAN_CACHE/web-build.$$
JOBS=${KESTRAN_JOBS:-2}
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
log() { echo "web deps: $*" >&2; }

# Debian's source packages need a deb-src entry; one for the same suites as the binary
# entries is added when none exists.
ensure_deb_src() {
  if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then return; fi
  if ! grep -rqsE '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    local entries
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      entries=$(sed -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources)
      echo "$entries" | $SUDO tee /etc/apt/sources.list.d/kestran-deb-src.sources >/dev/null
    else
      entries=$(grep -hE '^deb ' /etc/apt/sources.list | sed -e 's/^deb /deb-src /')
      echo "$entries" | $SUDO tee /etc/apt/sources.list.d/kestran-deb-src.list >/dev/null
    fi
    log "added a deb-src entry for Debian's source packages"
  fi
  $SUDO apt-get update >&2
}

# The upstream tarball of one source package at the expected version. apt-get source may
# fail for the newest revision (an update's pool can lack the tarball) while the tarball
# still arrives, or the release's revision may be needed instead: what counts is the file.
fetch() {
  local package=$1 version=$2 suite
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  local orig
  orig=$(ls "$SRC/${package}_${version}"*.orig.tar.* 2>/dev/null | grep -v '\.asc$' | grep -v -- '\.orig-' | head -n1 || true)
  if [ -z "$orig" ]; then
    (cd "$SRC" && apt-get source --download-only "$package" >&2) || log "apt-get source $package reported a failure"
    orig=$(ls "$SRC/${package}_${version}"*.orig.tar.* 2>/dev/null | grep -v '\.asc$' | grep -v -- '\.orig-' | head -n1 || true)
  fi
  if [ -z "$orig" ]; then
    (cd "$SRC" && apt-get source --download-only "$package/$suite" >&2) || true
    orig=$(ls "$SRC/${package}_${version}"*.orig.tar.* 2>/dev/null | grep -v '\.asc$' | grep -v -- '\.orig-' | head -n1 || true)
  fi
  if [ -z "$orig" ]; then
    log "no source of $package $version in Debian's archive (found: $(ls "$SRC" | grep "^${package}_" | tr '\n' ' '))"
    exit 1
  fi
  echo "$orig"
}

# Unpacks a package and applies Debian's patch series to it, as Debian built the libraries
# the Linux edition uses. Prints the source folder.
unpack() {
  local package=$1 version=$2 orig dir debian
  orig=$(fetch "$package" "$version")
  dir=$WORK/$package
  mkdir -p "$dir"
  tar -xf "$orig" -C "$dir" --strip-components=1
  # Further upstream tarballs (FreeType's documents) go into folders of their own, where
  # Debian's patches expect them.
  local component name
  for component in "$SRC/${package}_${version}"*.orig-*.tar.*; do
    case "$component" in *.asc | *"*"*) continue ;; esac
    name=${component##*.orig-}
    name=${name%%.tar.*}
    mkdir -p "$dir/$name"
    tar -xf "$component" -C "$dir/$name" --strip-components=1
  done
  debian=$(ls -t "$SRC/${package}_${version}"*.debian.tar.* 2>/dev/null | head -n1 || true)
  if [ -n "$debian" ]; then
    tar -xf "$debian" -C "$dir"
    if [ -f "$dir/debian/patches/series" ]; then
      while read -r patch _; do
        case "$patch" in "" | \#*) continue ;; esac
        patch -d "$dir" -p1 -s --no-backup-if-mismatch <"$dir/debian/patches/$patch" ||
          { log "$package: Debian's patch $patch does not apply"; exit 1; }
      done <"$dir/debian/patches/series"
    fi
  fi
  echo "$dir"
}

cmake_build() {
  local source=$1
  shift
  local build=$source/build-web
  nice emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node -DBUILD_SHARED_LIBS=OFF "$@" >&2
  nice cmake --build "$build" -j "$JOBS" >&2
  cmake --install "$build" >&2
}

# The libraries name their source files in their messages (SDL's assertions): named from the
# unpacked folder, not from this cache, whose path holds the user's home and this run's id.
export CFLAGS="-ffile-prefix-map=$WORK=." CXXFLAGS="-ffile-prefix-map=$WORK=."

mkdir -p "$SRC"
ensure_deb_src
rm -rf "$PREFIX" "$WORK"
mkdir -p "$PREFIX" "$WORK"
trap 'rm -rf "$WORK"' EXIT
started=$(date +%s)

declare -A VERSION
for entry in $WEB_DEP_VERSIONS; do VERSION[${entry%%=*}]=${entry#*=}; done

log "zlib ${VERSION[zlib]}"
dir=$(unpack zlib "${VERSION[zlib]}")
(cd "$dir" && CFLAGS="-O3 $CFLAGS" nice emconfigure ./configure --static --prefix="$PREFIX" >&2 &&
  nice emmake make -j "$JOBS" libz.a >&2 && emmake make install >&2)

log "libpng ${VERSION[libpng1.6]}"
dir=$(unpack libpng1.6 "${VERSION[libpng1.6]}")
cmake_build "$dir" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF

# libogg's configure measures its integer types by running programs; the sizes of wasm32
# are known, so they are given.
log "libogg ${VERSION[libogg]}"
dir=$(unpack libogg "${VERSION[libogg]}")
sizes=()
for t in INT16:2 UINT16:2 U_INT16:2 INT32:4 UINT32:4 U_INT32:4 INT64:8 UINT64:8 U_INT64:8; do
  sizes+=("-DHAVE_${t%%:*}_SIZE=TRUE" "-D${t%%:*}_SIZE=${t#*:}")
done
cmake_build "$dir" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${sizes[@]}"

log "libvorbis ${VERSION[libvorbis]}"
dir=$(unpack libvorbis "${VERSION[libvorbis]}")
cmake_build "$dir" -DBUILD_TESTING=OFF

# The game draws TrueType outlines only: no colour glyphs. Compressed fonts go through the
# zlib above, as in Debian's build (FreeType's own copy would clash with it at the link).
# With SSE2 (mapped onto WebAssembly's SIMD) the rasterizer takes the path it takes on
# x86-64, which flattens curves differently from its portable path: glyphs then come out
# pixel for pixel as on Linux.
log "freetype ${VERSION[freetype]}"
dir=$(unpack freetype "${VERSION[freetype]}")
cmake_build "$dir" -DCMAKE_C_FLAGS="-msimd128 -msse2 $CFLAGS" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

log "SDL2 ${VERSION[libsdl2]}"
dir=$(unpack libsdl2 "${VERSION[libsdl2]}")
cmake_build "$dir" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON

# The mixer only ever plays wave data the game decoded itself: no decoders of its own.
log "SDL2_mixer ${VERSION[libsdl2-mixer]}"
dir=$(unpack libsdl2-mixer "${VERSION[libsdl2-mixer]}")
cmake_build "$dir" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_WAVPACK=OFF

echo "$WEB_DEP_VERSIONS" >"$PREFIX/.complete"
log "built in $(($(date +%s) - started)) s: $PREFIX ($(du -sh "$PREFIX" | cut -f1))"
echo "$PREFIX"
