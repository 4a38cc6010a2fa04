#!/usr/bin/env bash
# Builds the web edition into build-web/KESTRAN/: our own page, the game's .js and .wasm,
# and the .data package with the data the Linux build made (which must exist: setup.sh web
# builds it first). Also the headless runner for Node, build-web/kestran-sim.js.
set -euo pipefail
source "$(dirname "$0")/env.sh"
cd "$WEB_DIR/../.."

LINUX_BUILD=${KESTRAN_BUILD_DIR:-build}
WEB_BUILD=${KESTRAN_WEB_BUILD_DIR:-build-web}
GAME_DATA=$LINUX_BUILD/kestran
if [ ! -d "$GAME_DATA/pict" ]; then
  echo "web: no game data in $GAME_DATA (build the Linux edition first)" >&2
  exit 1
fi

# KESTRAN_WEB_DEPS names a prefix built already (by cross/web/deps.sh) to use as it is.
PREFIX=${KESTRAN_WEB_DEPS:-$("$WEB_DIR/deps.sh")}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
nice emcmake cmake -S . -B "$WEB_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DKESTRAN_WEB_DEPS="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
  -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node >/dev/null
# KESTRAN_WEB_TARGET builds one program only (a release needs the game, not the runner).
nice cmake --build "$WEB_BUILD" -j "${KESTRAN_JOBS:-2}" ${KESTRAN_WEB_TARGET:+--target "$KESTRAN_WEB_TARGET"}

# The data package: what the game reads, and IPA's Gothic fonts (the browser has no
# fontconfig) cut to the characters the game draws: a few hundred kilobytes instead of
# twelve megabytes. The save folder comes from the browser's storage, not from the package.
OUT=$WEB_BUILD/KESTRAN
STAGE=$WEB_BUILD/data
rm -rf "$STAGE"
mkdir -p "$STAGE"
cp -r "$GAME_DATA/pict" "$GAME_DATA/music" "$GAME_DATA/text" "$STAGE/"
mkdir -p "$STAGE/icons"
cp "$GAME_DATA/icons/kestran-48.png" "$STAGE/icons/"  # the window's icon; the page has its own
# Debian's own Python: fontTools comes from its python3-fonttools package.
WORDS=$WEB_BUILD/words
rm -rf "$WORDS"
mkdir -p "$WORDS"
/usr/bin/python3 "$WEB_DIR/subset-fonts.py" . /usr/share/fonts/opentype/ipafont-gothic "$STAGE/fonts" "$WORDS/FONTS.txt"
# The files go in by name, in order, and the package is named by a path relative to the stage:
# the same bytes from every build of one commit, wherever it is built.
(cd "$STAGE" && python3 /usr/share/emscripten/tools/file_packager.py ../KESTRAN/KESTRAN_640_480.data \
  --preload $(find pict music text icons fonts -type f | LC_ALL=C sort) \
  --js-output=../KESTRAN/KESTRAN_640_480.data.js 2>&1 | grep -v "FORCE_FILESYSTEM" >&2 || true)
# The packager gives the package a random id, which only a preload cache reads (the page has
# none): the data's own hash stands in.
id=$(sha256sum "$OUT/KESTRAN_640_480.data" | cut -c1-32 | sed 's/^\(.\{8\}\)\(.\{4\}\)\(.\{4\}\)\(.\{4\}\)/\1-\2-\3-\4-/')
sed -i "s/\"package_uuid\": \"[0-9a-f-]*\"/\"package_uuid\": \"$id\"/" "$OUT/KESTRAN_640_480.data.js"
# A cut font goes by neither the original's names nor its file names (IPA's licence).
if grep -qi '"/fonts/ipa' "$OUT/KESTRAN_640_480.data.js"; then
  echo "web: a cut font is packed under the original font's file name" >&2
  exit 1
fi

cp cross/web/page/index.html cross/web/page/manifest.webmanifest "$OUT/"
# The room the page makes in the game's memory before the click (platform/web/HeapRoom.js):
# the samples of the loading scene's four pieces of music (16-bit; each stream's last page
# tells its length in frames, its first its channels) and 8 MB for the rest of the start.
# The streams go to the music workers in buffers the size of the longest stream
# (platform/web/MusicWorkers.js).
read -r room stream < <(/usr/bin/python3 - "$LINUX_BUILD"/forge/music/{stage1,op,message01,boss1}.ogg <<'PY'
import sys
sizes, streams = [], []
for name in sys.argv[1:]:
    data = open(name, 'rb').read()
    last = data.rindex(b'OggS')
    frames = int.from_bytes(data[last + 6:last + 14], 'little')
    channels = data[data.index(b'\x01vorbis') + 11]
    sizes.append(frames * channels * 2)
    streams.append(len(data))
print(sum(sizes) + (8 << 20), max(streams))
PY
)
sed -i "s/data-heap-room=\"\"/data-heap-room=\"$room\"/; s/data-music-stream=\"\"/data-music-stream=\"$stream\"/" "$OUT/index.html"
test "${stream:-0}" -gt 0 && grep -q "data-heap-room=\"$room\" data-music-stream=\"$stream\"" "$OUT/index.html"
# The game's code also goes compressed: the page unpacks it itself where the browser can (no
# server setting needed), and fetches the plain file elsewhere.
gzip -9 -n -k -f "$OUT/KESTRAN_640_480.wasm"
# The music workers warm their decoder up on the opening of one piece of the game's music
# (a cut stream decodes up to the cut).
head -c 131072 "$LINUX_BUILD/forge/music/op.ogg" >"$OUT/music-warmup.ogg"
cp "$GAME_DATA/banner.png" "$OUT/banner.png"
cp "$GAME_DATA/icons/kestran-32.png" "$OUT/icon.png"
mkdir -p "$OUT/icons"
cp "$GAME_DATA/icons/kestran-48.png" "$GAME_DATA/icons/kestran-256.png" "$OUT/icons/"

# What travels with the folder in words, beside it in $WORDS (packaging/dist.sh puts it in the
# zip; the offline worker need not keep it): a readme, KESTRAN's own terms as the Linux build
# wrote them from its settings, the fonts' licence, and the notices of what the page's
# programs link (read off their links) and of the fonts they draw with (every font among the
# files the data package is made of must be one named here).
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$LINUX_BUILD/CMakeCache.txt")
cp "$LINUX_BUILD/packaging/readme/web.txt" "$WORDS/README.txt"
cp "$LINUX_BUILD/packaging/LICENSE.txt" "$WORDS/LICENSE.txt"
cmake -DIN=/usr/share/doc/fonts-ipafont-gothic/copyright -DOUT="$WORDS/IPA_Font_License_Agreement_v1.0.txt" \
  -P cross/windows/FontLicence.cmake
python3 packaging/notices.py --out "$WORDS/THIRD-PARTY-NOTICES.txt" \
  --title "KESTRAN $version for the web: third-party notices" --own "$WEB_BUILD" "$PWD" \
  --link KESTRAN_640_480.wasm="$WEB_BUILD/KESTRAN_640_480.link-trace" \
  kestran-vorbis-worker.wasm="$WEB_BUILD/kestran-vorbis-worker.link-trace" \
  --ship kestran-gothic-subset.ttf=/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf \
  kestran-pgothic-subset.ttf=/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf \
  --deps "$PREFIX" --sources "$KESTRAN_CACHE/web-src" --versions "$WEB_DEP_VERSIONS" --scan "$STAGE"

# Last, once every file is in place: the offline worker, told the build's files with their
# SHA-256 and a version made from them, whatever files the build placed.
rm -f "$OUT/service-worker.js"
(cd "$OUT" && find . -type f ! -name '*.map' | sed 's|^\./||' | LC_ALL=C sort | xargs -d '\n' sha256sum) >"$WEB_BUILD/files.sha256"
version=$(sha256sum <"$WEB_BUILD/files.sha256" | cut -c1-16)
{
  printf 'const BUILD = {\n  version: "%s",\n  files: [\n' "$version"
  awk '$2 == "index.html" { printf "    [\"./\", \"%s\"],\n", $1 } { printf "    [\"%s\", \"%s\"],\n", $2, $1 }' "$WEB_BUILD/files.sha256"
  printf '  ],\n};\n'
  cat cross/web/page/service-worker.js
} >"$OUT/service-worker.js"
echo "web: built $OUT (version $version, $(wc -l <"$WEB_BUILD/files.sha256") files)"
