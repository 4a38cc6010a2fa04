#!/usr/bin/env bash
# reproducible.sh configures its second build with the first's settings (release-settings.sh):
# a build configured as a release is made, with real-looking addresses, another build type and
# no hardening, and a second one from the settings read off the first must come out the same:
# every KESTRAN_* entry of their caches, the ones worked out too, and the words the
# configuration writes for the packages. Two throwaway builds of this tree, configured only.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/kestran-settings-XXXXXX")
trap 'rm -rf "$work"' EXIT
cmake -S "$root" -B "$work/first" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRAN_HARDEN=OFF \
  -DKESTRAN_HOMEPAGE=https://games.kestran-release.net/play/ \
  "-DKESTRAN_MAINTAINER=Kō Tanaka (KESTRAN) <ko@kestran-release.net>" >"$work/first.log"
mapfile -t settings < <("$root/packaging/test/release-settings.sh" "$work/first")
cmake -S "$root" -B "$work/second" -G Ninja "${settings[@]}" >"$work/second.log"

status=0
entries() { grep -E '^(KESTRAN_|CMAKE_BUILD_TYPE:)' "$1/CMakeCache.txt" | grep -v ':STATIC=' | sort; }
if ! diff <(entries "$work/first") <(entries "$work/second"); then
  echo "FAILED: the second build's settings differ from the first's (above), given ${settings[*]}"
  status=1
fi
for words in packaging/LICENSE.txt packaging/copyright packaging/metainfo.xml packaging/readme/windows.txt \
  packaging/readme/web.txt; do
  cmp "$work/first/$words" "$work/second/$words" || status=1
done
# The case is a release's: real addresses, no pre-release marks.
if ! grep -qx 'KESTRAN_RELEASE_DEBIAN_VERSION:INTERNAL=[0-9.]*' "$work/second/CMakeCache.txt"; then
  echo "FAILED: real addresses made a pre-release: $(grep RELEASE_ "$work/second/CMakeCache.txt")"
  status=1
fi
[ $status = 0 ] && echo "ok: the second build configured as the first (${#settings[@]} settings carried)"
exit $status
