#!/usr/bin/env bash
# The settings a Linux build was configured with, as the -D options that configure another
# build the same way, one a line: the build type and every KESTRAN_* setting (the addresses,
# the maintainer, the terms, the hardening, ...), whatever new ones are added. What the build
# works out itself (INTERNAL entries) is left for the other build to work out again.
#   release-settings.sh BUILD_DIR
set -euo pipefail
sed -n -E 's/^((KESTRAN_[A-Z0-9_]*|CMAKE_BUILD_TYPE):(STRING|BOOL|PATH|FILEPATH)=.*)$/-D\1/p' "$1/CMakeCache.txt"
