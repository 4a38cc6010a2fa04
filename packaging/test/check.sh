#!/usr/bin/env bash
# What Debian and the desktops check of a package, run on the .deb as built: lintian (no error,
# no warning; an override in the package says why where one is accepted), the AppStream
# metainfo and the desktop entries it installs.
#   check.sh DEB
set -euo pipefail
deb=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/kestran-check-XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0

echo "== lintian $(basename "$deb")"
lintian --fail-on error,warning --display-info --pedantic "$deb" || status=1
dpkg-deb -x "$deb" "$work"
for metainfo in "$work"/usr/share/metainfo/*.xml; do
  echo "== appstreamcli validate --no-net $(basename "$metainfo")"
  appstreamcli validate --no-net "$metainfo" || status=1
done
for entry in "$work"/usr/share/applications/*.desktop; do
  echo "== desktop-file-validate $(basename "$entry")"
  desktop-file-validate "$entry" || status=1
done
exit $status
