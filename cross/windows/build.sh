#!/usr/bin/env bash
# The Windows edition, cross-built on this Debian machine (`./setup.sh windows` runs this
# after the Linux build, whose data tools make the game data):
#   cross/windows/build.sh LINUX_BUILD_DIR
# builds the dependencies once into the cache (deps.sh), then the game, the launcher, the
# headless runner, the benchmarks and the tests into build-win/ (KESTRAN_WINDOWS_BUILD_DIR),
# with the players' folder build-win/KESTRAN/ and build-win/KESTRAN-windows.zip.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
host=$(cd "${1:-build}" && pwd)
out=${KESTRAN_WINDOWS_BUILD_DIR:-build-win}

deps=$(cross/windows/deps.sh | tail -1)
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cross/windows/toolchain.cmake" -DKESTRAN_WIN_DEPS="$deps" \
  -DKESTRAN_HOST_BUILD="$host" -DKESTRAN_USE_GAME_DIR="$host/kestran" >/dev/null
# KESTRAN_WINDOWS_TARGET builds one target only (a release needs kestran_zip, not the tests).
nice cmake --build "$out" ${KESTRAN_WINDOWS_TARGET:+--target "$KESTRAN_WINDOWS_TARGET"}

# What the programs need from the system: Windows' own DLLs only.
for program in "$out/KESTRAN/KESTRAN_640_480.exe" "$out/KESTRAN/Launcher.exe"; do
  dlls=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p' | sort | tr '\n' ' ')
  echo "windows: $(basename "$program") needs $dlls"
done
echo "windows: $(du -h "$out/KESTRAN-windows.zip" | cut -f1) in $out/KESTRAN-windows.zip, the game in $out/KESTRAN/"
