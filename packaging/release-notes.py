#!/usr/bin/env python3
"""Writes the release's notes, kept in one file (RELEASE-NOTES.md), where the packages show them:
the Debian changelog, and the AppStream metainfo's releases (in place of the line of the
metainfo that reads RELEASES_MARK). Fails, saying why, when the project's version has no notes
or the file is not as its head describes.

  release-notes.py NOTES --version V --debian-version DV --distribution D --maintainer M
                   --epoch SECONDS [--development] --changelog OUT --metainfo IN OUT
"""
import argparse
import datetime
import email.utils
import re
import sys
import textwrap
from xml.sax.saxutils import escape, quoteattr

RELEASES_MARK = "<!-- the releases, from the release notes -->"
HEADING = re.compile(r"^## (\S+)(?: \((\d{4}-\d{2}-\d{2})\))?\s*$")


class NotesError(Exception):
    pass


def read_notes(path):
    """[(version, date or None, [note, ...]), ...] in the file's order."""
    sections = []
    for number, line in enumerate(open(path, encoding="utf-8").read().splitlines(), 1):
        where = f"{path}:{number}"
        heading = HEADING.match(line)
        if heading:
            sections.append((heading.group(1), heading.group(2), []))
        elif line.startswith("#") and sections:
            raise NotesError(f"{where}: a version's heading is '## VERSION' or '## VERSION (YYYY-MM-DD)'")
        elif not sections or not line.strip():
            continue  # the file's head, and blank lines
        elif line.startswith("- "):
            sections[-1][2].append(line[2:].strip())
        elif line[0].isspace() and sections[-1][2]:
            sections[-1][2][-1] += " " + line.strip()
        else:
            raise NotesError(f"{where}: each note is an item starting '- ', continued on indented lines")
    return sections


def checked(sections, version, path):
    """The sections, once the project's version is the newest with notes and older ones are dated."""
    if not sections or sections[0][0] != version:
        newest = sections[0][0] if sections else "none"
        raise NotesError(f"{path}: no notes for {version}, the project's version (the newest section is {newest}): "
                         f"write them as '## {version}' at the top")
    seen = set()
    for number, (name, date, notes) in enumerate(sections):
        if name in seen:
            raise NotesError(f"{path}: {name} has two sections")
        seen.add(name)
        if not notes:
            raise NotesError(f"{path}: {name} has no notes")
        if number > 0 and not date:
            raise NotesError(f"{path}: {name} was released before {version}: give its date, '## {name} (YYYY-MM-DD)'")
    return sections


def when(date, epoch):
    """The moment a release is dated: its own date at midnight, or the build's time."""
    if date:
        return datetime.datetime.strptime(date, "%Y-%m-%d").replace(tzinfo=datetime.timezone.utc)
    return datetime.datetime.fromtimestamp(epoch, datetime.timezone.utc)


def changelog(sections, args):
    entries = []
    for number, (name, date, notes) in enumerate(sections):
        current = number == 0
        lines = [f"kestran ({args.debian_version if current else name}) "
                 f"{args.distribution if current else 'unstable'}; urgency=medium", ""]
        for note in notes:
            lines += textwrap.wrap(note, 78, initial_indent="  * ", subsequent_indent="    ")
        lines += ["", f" -- {args.maintainer}  {email.utils.format_datetime(when(date, args.epoch))}"]
        entries.append("\n".join(lines) + "\n")
    return "\n".join(entries)


def releases(sections, args):
    out = ["<releases>"]
    for number, (name, date, notes) in enumerate(sections):
        kind = ' type="development"' if number == 0 and args.development else ""
        out.append(f"    <release version={quoteattr(name)} date=\"{when(date, args.epoch):%Y-%m-%d}\"{kind}>")
        out += ["      <description>", "        <ul>"]
        out += [f"          <li>{escape(note)}</li>" for note in notes]
        out += ["        </ul>", "      </description>", "    </release>"]
    out.append("  </releases>")
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("notes")
    for option in ("version", "debian-version", "distribution", "maintainer", "changelog"):
        parser.add_argument(f"--{option}", required=True)
    parser.add_argument("--epoch", type=int, required=True)
    parser.add_argument("--development", action="store_true", help="the newest release is a pre-release")
    parser.add_argument("--metainfo", nargs=2, metavar=("IN", "OUT"), required=True)
    args = parser.parse_args()
    try:
        sections = checked(read_notes(args.notes), args.version, args.notes)
        template = open(args.metainfo[0], encoding="utf-8").read()
        if template.count(RELEASES_MARK) != 1:
            raise NotesError(f"{args.metainfo[0]}: the line '{RELEASES_MARK}' is not there once")
    except NotesError as error:
        sys.exit(f"release notes: {error}")
    with open(args.changelog, "w", encoding="utf-8") as f:
        f.write(changelog(sections, args))
    with open(args.metainfo[1], "w", encoding="utf-8") as f:
        f.write(template.replace(RELEASES_MARK, releases(sections, args)))


if __name__ == "__main__":
    main()
