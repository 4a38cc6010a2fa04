#!/usr/bin/env bash
# Builds the smallest SDL2 program with the cached web libraries and drives it in headless
# chromium: a check of the libraries and of the browser driver, apart from the game.
set -euo pipefail
source "$(dirname "$0")/../env.sh"
PREFIX=$("$WEB_DIR/deps.sh")
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
cp "$WEB_DIR/smoke/index.html" "$OUT/"
nice emcc -O2 "$WEB_DIR/smoke/smoke.c" -I"$PREFIX/include/SDL2" "$PREFIX/lib/libSDL2.a" -sASYNCIFY \
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@"$WEB_DIR/library-funcs.json" -o "$OUT/smoke.js"
node --experimental-websocket "$WEB_DIR/test/smoke.mjs" "$OUT"
