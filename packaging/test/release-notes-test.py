#!/usr/bin/env python3
"""packaging/release-notes.py: the notes it refuses (each with the reason it gives), and what it
writes of a good file into the Debian changelog and the AppStream releases; then the project's
own RELEASE-NOTES.md, which must hold the notes of the project's version."""
import pathlib
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

root = pathlib.Path(__file__).resolve().parent.parent.parent
script = root / "packaging/release-notes.py"
MARK = "<!-- the releases, from the release notes -->"
TEMPLATE = f'<?xml version="1.0"?>\n<component>\n  <id>x</id>\n  {MARK}\n</component>\n'
failures = []


def check(ok, what):
    print(f"{'ok' if ok else 'FAILED'}: {what}")
    if not ok:
        failures.append(what)


def run(notes, version="2.0", development=False, template=TEMPLATE):
    with tempfile.TemporaryDirectory() as temp:
        temp = pathlib.Path(temp)
        (temp / "NOTES.md").write_text(notes, encoding="utf-8")
        (temp / "in.xml").write_text(template, encoding="utf-8")
        command = [sys.executable, str(script), str(temp / "NOTES.md"), "--version", version,
                   "--debian-version", version + ("~pre" if development else ""),
                   "--distribution", "UNRELEASED" if development else "unstable",
                   "--maintainer", "A Person <a@kestran.example>", "--epoch", "1797465600",
                   "--changelog", str(temp / "changelog"), "--metainfo", str(temp / "in.xml"), str(temp / "out.xml")]
        command += ["--development"] if development else []
        result = subprocess.run(command, capture_output=True, text=True)
        written = [(temp / name).read_text(encoding="utf-8") if (temp / name).exists() else None
                   for name in ("changelog", "out.xml")]
        return result.returncode, result.stderr, *written


# Refused: (what is wrong, the notes, a word the reason must name).
HEAD = "# Notes\n\nSome words about the file.\n\n"
refused = [
    ("the project's version has no section", HEAD + "## 1.0 (2026-01-01)\n\n- One.\n", "no notes for 2.0"),
    ("the newest section is another version", HEAD + "## 2.1\n\n- Ahead.\n\n## 2.0\n\n- Now.\n", "no notes for 2.0"),
    ("no file's worth of sections at all", HEAD, "no notes for 2.0"),
    ("the version's section is empty", HEAD + "## 2.0\n\n## 1.0 (2026-01-01)\n\n- One.\n", "2.0 has no notes"),
    ("an older version without its date", HEAD + "## 2.0\n\n- Two.\n\n## 1.0\n\n- One.\n", "give its date"),
    ("a version twice", HEAD + "## 2.0\n\n- Two.\n\n## 2.0 (2026-01-01)\n\n- Again.\n", "two sections"),
    ("a note that is no item", HEAD + "## 2.0\n\nJust words.\n", "item starting '- '"),
    ("a heading of another form", HEAD + "## 2.0\n\n- Two.\n\n### Details\n", "heading"),
]
for what, notes, reason in refused:
    code, stderr, changelog, metainfo = run(notes)
    check(code != 0 and reason in stderr and changelog is None,
          f"refused, {what}: exit {code}, says {stderr.strip()!r}")
code, stderr, *_ = run(HEAD + "## 2.0\n\n- Two.\n", template="<component/>\n")
check(code != 0 and "is not there once" in stderr, "refused, a metainfo without the releases' line")

# A good file: the current version dated by the epoch (2026-12-17), an older one by its date; a
# note continued on indented lines, long enough to wrap, with characters XML escapes.
good = HEAD + ("## 2.0\n\n- Faster <drawing> & fewer\n  stalls.\n"
               "- " + "A long note that goes on " * 6 + "to its end.\n\n## 1.0 (2026-01-02)\n\n- First.\n")
for development in (False, True):
    kind = "pre-release" if development else "release"
    code, stderr, changelog, metainfo = run(good, development=development)
    check(code == 0, f"{kind}: written ({stderr.strip()})")
    if code != 0:
        continue
    heads = re.findall(r"^kestran \((\S+)\) (\S+); urgency=medium$", changelog, re.M)
    check(heads == [("2.0~pre" if development else "2.0", "UNRELEASED" if development else "unstable"),
                    ("1.0", "unstable")], f"{kind}: the changelog's entries, newest first: {heads}")
    check(re.findall(r"^ -- (.*)$", changelog, re.M) ==
          ["A Person <a@kestran.example>  Thu, 17 Dec 2026 00:00:00 +0000",
           "A Person <a@kestran.example>  Fri, 02 Jan 2026 00:00:00 +0000"], f"{kind}: the changelog's signatures")
    check("  * Faster <drawing> & fewer stalls.\n" in changelog and max(map(len, changelog.splitlines())) <= 80
          and changelog.count("\n  * ") == 3, f"{kind}: the changelog's items, joined and wrapped within 80 columns")
    releases = ET.fromstring(metainfo).findall("releases/release")
    check([(r.get("version"), r.get("date"), r.get("type")) for r in releases] ==
          [("2.0", "2026-12-17", "development" if development else None), ("1.0", "2026-01-02", None)],
          f"{kind}: the AppStream releases, dated, the newest a development one only in a pre-release")
    check([li.text for li in releases[0].findall("description/ul/li")][0] == "Faster <drawing> & fewer stalls.",
          f"{kind}: the AppStream notes, the XML's characters escaped")

# The project's own notes hold its version's.
version = re.search(r"project\(KESTRAN VERSION (\S+)", (root / "CMakeLists.txt").read_text()).group(1)
code, stderr, *_ = run((root / "RELEASE-NOTES.md").read_text(encoding="utf-8"), version=version)
check(code == 0, f"RELEASE-NOTES.md holds the notes of {version} ({stderr.strip()})")
sys.exit(1 if failures else 0)
