#!/usr/bin/env python3
"""Every artefact of a release carries the same terms of KESTRAN's own, the ones KESTRAN_LICENSE
chose: the .deb's copyright file and AppStream data, and each zip's LICENSE.txt; each zip also
carries its readme and its third-party notices. And the README quotes the terms a release
carries unless the owner chooses others.

  terms.py DIST LINUX_BUILD
"""
import pathlib
import re
import subprocess
import sys
import tempfile
import zipfile

root = pathlib.Path(__file__).resolve().parent.parent.parent
dist, build = (pathlib.Path(a) for a in sys.argv[1:3])
failures = []


def check(ok, what):
    print(f"{'ok' if ok else 'FAILED'}: {what}")
    if not ok:
        failures.append(what)


def words(text):
    """Text as words: line ends, byte order marks and indentation aside."""
    return " ".join(text.replace("\ufeff", "").split())


cache = (build / "CMakeCache.txt").read_text()
chosen = re.search(r"^KESTRAN_LICENSE:[A-Z]*=(.*)$", cache, re.M).group(1)
licence = (build / "packaging/LICENSE.txt").read_text(encoding="utf-8")
terms = (root / f"packaging/terms/{chosen}.txt").read_text(encoding="utf-8")
check(words(terms) in words(licence), f"the build's LICENSE.txt holds the terms of {chosen}")

with tempfile.TemporaryDirectory() as temp:
    deb = next(dist.glob("kestran_*_amd64.deb"))
    subprocess.run(["dpkg-deb", "-x", str(deb), temp], check=True)
    copyright_text = (pathlib.Path(temp) / "usr/share/doc/kestran/copyright").read_text(encoding="utf-8")
    paragraph = re.search(rf"^License: {re.escape(chosen)}\n((?: .*\n?)+)", copyright_text, re.M)
    check(paragraph is not None and words(paragraph.group(1)) == words(terms),
          f"{deb.name}: the copyright file's License: {chosen} paragraph is the terms' text")
    metainfo = next((pathlib.Path(temp) / "usr/share/metainfo").glob("*.xml")).read_text(encoding="utf-8")
    check(f"<project_license>{chosen}</project_license>" in metainfo,
          f"{deb.name}: the AppStream data names {chosen}")

for archive in sorted(dist.glob("KESTRAN-*.zip")):
    with zipfile.ZipFile(archive) as z:
        names = set(z.namelist())
        for name in ("README.txt", "THIRD-PARTY-NOTICES.txt", "LICENSE.txt"):
            check(f"KESTRAN/{name}" in names and z.getinfo(f"KESTRAN/{name}").file_size > 0,
                  f"{archive.name}: KESTRAN/{name} is there")
        if "KESTRAN/LICENSE.txt" in names:
            check(words(z.read("KESTRAN/LICENSE.txt").decode("utf-8")) == words(licence),
                  f"{archive.name}: LICENSE.txt is the build's")

# The README tells which terms a release carries: those of the default, quoted.
default = re.search(r'set\(KESTRAN_LICENSE "([^"]+)"', (root / "cmake/Terms.cmake").read_text()).group(1)
readme = words((root / "README.md").read_text(encoding="utf-8").replace("> ", ""))
check(words((root / f"packaging/terms/{default}.txt").read_text(encoding="utf-8")) in readme
      and f"`{default}`" in readme, f"README.md quotes the default terms, {default}")
sys.exit(1 if failures else 0)
