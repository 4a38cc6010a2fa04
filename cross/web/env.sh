# Sourced by the web edition's scripts: Debian's Emscripten as it is installed (its frozen,
# prebuilt system libraries; EM_CACHE stays unset so they are found), and where the
# libraries built for the browser are cached, outside any clone.
export NODE_PATH=/usr/share/nodejs      # emcc's own JavaScript tools need Debian's node modules
export EMSDK_PYTHON=/usr/bin/python3
unset EM_CACHE
KESTRAN_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/kestran
WEB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The upstream versions the web edition is built and tested with; Debian's source packages
# must still carry exactly these.
WEB_DEP_VERSIONS="libsdl2=2.26.5 libsdl2-mixer=2.6.2 zlib=1.2.13 libpng1.6=1.6.39 libogg=1.3.5 libvorbis=1.3.7 freetype=2.12.1"

# The prefix of one set of built libraries, named by the versions, the compiler and the
# script that builds them, so a change to any of them builds a new set.
web_deps_prefix() {
  local key
  key=$( { echo "$WEB_DEP_VERSIONS"; cat /usr/share/emscripten/emscripten-version.txt; cat "$WEB_DIR/deps.sh"; } |
    sha256sum | cut -c1-12)
  echo "$KESTRAN_CACHE/web-deps-$key"
}
