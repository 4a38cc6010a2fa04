#!/usr/bin/env bash
# The release's checks, after ./setup.sh dist: the third-party notices' check itself, the same
# terms of KESTRAN's own in every artefact, the release notes and the game's identity as the
# packages carry them (a pre-release marked so), the .deb as Debian and the desktops check it,
# as a player meets it installed, and made again from another folder with the same settings
# to the same bytes (the quick form: `reproducible.sh --full` is run by hand).
set -euo pipefail
cd "$(dirname "$0")/../.."
deb=$(ls dist/kestran_*_amd64.deb)
status=0
packaging/test/notices-test.py || status=1
packaging/test/terms.py dist build || status=1
packaging/test/release-notes-test.py || status=1
packaging/test/release-metadata.py dist build || status=1
packaging/test/settings-test.sh || status=1
packaging/test/check.sh "$deb" || status=1
rc=0
packaging/test/installed.sh "$deb" build build/screenshots/installed || rc=$?
[ $rc = 0 ] || [ $rc = 77 ] || status=1
packaging/test/reproducible.sh dist || status=1
exit $status
