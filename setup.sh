#!/usr/bin/env bash
# Sets up a Debian 12 machine for KESTRAN, builds it, and then either starts the
# game (`./setup.sh run`) or runs the test suite (`./setup.sh test`).
# `./setup.sh sanitize` also builds and runs the suite under address and
# undefined-behaviour sanitizers (after the normal build, whose data it reuses).
# `./setup.sh windows` also cross-builds the Windows edition into build-win/ (its
# dependencies once, into a cache outside the clone); `./setup.sh windows-test` then runs
# its tests under Wine.
# `./setup.sh web` also builds the web edition into build-web/KESTRAN/ (Emscripten from Debian,
# and the browsers its tests drive; its libraries are built once from Debian's sources into a cache).
# `./setup.sh dist` builds all three editions, then writes the release into dist/: the .deb,
# the Windows and the web zips, SHA256SUMS (packaging/dist.sh).
# `./setup.sh packages` only installs the Linux edition's packages; `./setup.sh deps` installs
# every edition's and builds the Windows and web editions' libraries into the cache, and
# nothing of the game: CI runs it beside the Linux build and tests.
# Safe to run again: installed packages are skipped and the build is incremental.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-mixer-dev libvorbis-dev libogg-dev libpng-dev libpixman-1-dev
  libfreetype-dev libfontconfig-dev fonts-ipafont-gothic fonts-konatu libcairo2-dev libpango1.0-dev
  libgtest-dev googletest libbenchmark-dev
  xvfb xauth sox vorbis-tools clang libclang-rt-14-dev
)

# The Windows edition's cross compilers, Wine to test it, and what its checks use.
WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64
  dpkg-dev locales xdotool python3
)
# The web edition's compiler, what cuts its fonts down, and the browsers its tests drive: chromium,
# Firefox ESR (which speaks WebDriver BiDi itself) and WebKitGTK's MiniBrowser through its
# WebDriver, on an Xvfb display.
WEB_PACKAGES=(emscripten python3-fonttools chromium firefox-esr webkit2gtk-driver xvfb)
# What makes the Debian package and checks it, and what its test as installed uses.
DIST_PACKAGES=(dpkg-dev lintian appstream desktop-file-utils xdotool zenity xdg-utils shared-mime-info libglib2.0-bin)
case "${1:-}" in
  windows | windows-test) PACKAGES+=("${WINDOWS_PACKAGES[@]}") ;;
  web) PACKAGES+=("${WEB_PACKAGES[@]}") ;;
  dist | deps) PACKAGES+=("${WINDOWS_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${DIST_PACKAGES[@]}") ;;
esac

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  # A second setup run installing at the same time waits for the first instead of failing.
  $SUDO apt-get -o DPkg::Lock::Timeout=600 update
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y \
    --no-install-recommends "${missing[@]}"
fi

# Wine gives programs the code page of the host's locale: the Windows tests run in Japanese
# (code page 932), as the players' machines do.
case "${1:-}" in
  windows | windows-test | dist | deps)
    if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
      echo "setup: generating the ja_JP.UTF-8 locale"
      $SUDO sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
      grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
      $SUDO locale-gen >/dev/null
    fi
    ;;
esac

# Compiler commands are cached with paths relative to the folder that holds this clone, so a
# second clone beside it (packaging/test/reproducible.sh) reuses what this one compiled.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$PWD")}

case "${1:-}" in
  packages) exit 0 ;;
  deps)
    # Side by side: each spends minutes in configure scripts that try one thing at a time. The
    # web libraries start once the Windows script has made Debian's sources known and apt's
    # lists are read again (the two would otherwise both add the deb-src entry).
    cross/windows/deps.sh >/dev/null &
    windows=$!
    sources_known() {
      apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:' && ! pgrep -f 'apt-get.* update' >/dev/null
    }
    until sources_known || ! kill -0 "$windows" 2>/dev/null; do sleep 1; done
    status=0
    cross/web/deps.sh >/dev/null || status=$?
    wait "$windows" || status=$?
    exit $status
    ;;
esac

BUILD_DIR=${KESTRAN_BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$BUILD_DIR"

case "${1:-}" in
  run)
    cd "$BUILD_DIR/kestran"
    exec ./KESTRAN_640_480
    ;;
  test)
    cd "$BUILD_DIR"
    exec ctest --output-on-failure --timeout 600 -j2
    ;;
  sanitize)
    SAN_DIR=${KESTRAN_SANITIZE_BUILD_DIR:-build-asan}
    # -O1, as the sanitizers' authors advise, and line tables only (-g1): enough for every
    # report to name its function, file and line, at less than half the compile of -O2 -g.
    # Only what the suite runs is built: the data tools and benchmarks are never run here.
    cmake -S . -B "$SAN_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
      -DKESTRAN_SANITIZE=address,undefined -DKESTRAN_USE_GAME_DIR="$PWD/$BUILD_DIR/kestran"
    cmake --build "$SAN_DIR" --target kestran_test_programs
    cd "$SAN_DIR"
    export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    # The damaged-data suite repeats the whole game ~200 times: the normal run covers all of
    # it, this one a sample: every data file once, replaced by random bytes, played through
    # the whole game, so that a memory error only damaged data brings out is looked for too.
    status=0
    ctest --output-on-failure --timeout 900 -j2 -LE damaged || status=$?
    ctest --output-on-failure --timeout 900 -j2 -L damaged -R random || status=$?
    exit $status
    ;;
  windows)
    exec cross/windows/build.sh "$BUILD_DIR"
    ;;
  windows-test)
    cross/windows/build.sh "$BUILD_DIR"
    trap 'cross/windows/wine-run --server stop' EXIT
    cross/windows/wine-run --server start
    (cd "${KESTRAN_WINDOWS_BUILD_DIR:-build-win}" && ctest --output-on-failure --timeout 900 -j2)
    ;;
  web)
    exec env KESTRAN_BUILD_DIR="$BUILD_DIR" cross/web/build.sh
    ;;
  dist)
    cross/windows/build.sh "$BUILD_DIR"
    env KESTRAN_BUILD_DIR="$BUILD_DIR" cross/web/build.sh
    exec env KESTRAN_BUILD_DIR="$BUILD_DIR" packaging/dist.sh
    ;;
  "" ) echo "setup: built into $BUILD_DIR/kestran" ;;
  *) echo "usage: $0 [run|test|sanitize|windows|windows-test|web|dist|packages|deps]" >&2; exit 2 ;;
esac
