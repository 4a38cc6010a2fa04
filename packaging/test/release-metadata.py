#!/usr/bin/env python3
"""What a release's artefacts say of it: the game's fixed AppStream identity, whatever the
homepage, agreeing with the metainfo's file name and the desktop entry it launches; and, when
the build's addresses are placeholders, a pre-release marked so in every artefact (and none of
the marks otherwise).

  release-metadata.py DIST LINUX_BUILD
"""
import gzip
import pathlib
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

APPSTREAM_ID = "invalid.kestran.KESTRAN"
dist, build = (pathlib.Path(a) for a in sys.argv[1:3])
failures = []


def check(ok, what):
    print(f"{'ok' if ok else 'FAILED'}: {what}")
    if not ok:
        failures.append(what)


cache = (build / "CMakeCache.txt").read_text()
setting = lambda name: re.search(rf"^{name}:[A-Z]*=(.*)$", cache, re.M).group(1)
version = setting("CMAKE_PROJECT_VERSION")
placeholders = setting("KESTRAN_RELEASE_PLACEHOLDERS")
pre = bool(placeholders)
print(f"the build's addresses: {'placeholders in ' + placeholders if pre else 'real'}: "
      f"expecting a {'pre-release' if pre else 'release'}")

deb = next(dist.glob("kestran_*_amd64.deb"))
with tempfile.TemporaryDirectory() as temp:
    temp = pathlib.Path(temp)
    subprocess.run(["dpkg-deb", "-x", str(deb), str(temp)], check=True)
    deb_version = subprocess.run(["dpkg-deb", "-f", str(deb), "Version"], capture_output=True, text=True,
                                 check=True).stdout.strip()
    check(deb_version == version + ("~pre" if pre else "") and deb.name == f"kestran_{deb_version}_amd64.deb",
          f"{deb.name}: version {deb_version}")
    head = gzip.open(temp / "usr/share/doc/kestran/changelog.gz", "rt", encoding="utf-8").readline()
    check(head == f"kestran ({deb_version}) {'UNRELEASED' if pre else 'unstable'}; urgency=medium\n",
          f"{deb.name}: the changelog's newest entry: {head.strip()}")

    metainfos = list((temp / "usr/share/metainfo").glob("*.xml"))
    check([m.name for m in metainfos] == [f"{APPSTREAM_ID}.metainfo.xml"],
          f"{deb.name}: one metainfo file, named by the id: {[m.name for m in metainfos]}")
    component = ET.parse(metainfos[0]).getroot()
    check(component.findtext("id") == APPSTREAM_ID, f"{deb.name}: the AppStream id is {component.findtext('id')}")
    launchable = component.findtext("launchable")
    check((temp / "usr/share/applications" / launchable).is_file(),
          f"{deb.name}: the metainfo launches {launchable}, which the package installs")
    newest = component.find("releases/release")
    check(newest.get("version") == version and newest.get("type") == ("development" if pre else None)
          and newest.find("description/ul/li") is not None,
          f"{deb.name}: the newest AppStream release: {newest.attrib}, with notes")

for archive in sorted(dist.glob("KESTRAN-*.zip")):
    readme = zipfile.ZipFile(archive).read("KESTRAN/README.txt").decode("utf-8-sig")
    check(("PRE-RELEASE" in readme.splitlines()[1]) == pre and ("試作版" in readme) == pre,
          f"{archive.name}: the readme {'begins by saying' if pre else 'does not say'} it is a pre-release")
sys.exit(1 if failures else 0)
