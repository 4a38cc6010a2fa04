#!/usr/bin/env python3
"""Writes the web edition's two IPA Gothic fonts cut down to the characters the game can draw.

Every text the game draws is known when it is built: the story scripts (assets/text), and the
strings in its own code (scenes, the shop, the tally, the menu strip and the dialogs of the UI
kit). Scores and other numbers are printable ASCII. The game turns its texts into code page
932 and back before drawing them, which can land on another character than the one written
(a wave dash becomes a full-width tilde): both are kept. What is cut is only which glyphs the
file holds; each kept glyph keeps its outline, its hinting program and its metrics, so it
renders pixel for pixel as in the whole font (the web tests compare frames with Linux's).

  subset-fonts.py SOURCE_TREE FONT_FOLDER OUT_FOLDER

Fails when a character the game draws is one the whole font has and the cut one lacks.
"""
import pathlib
import subprocess
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

source, fonts, out = (pathlib.Path(a) for a in sys.argv[1:4])


def characters(paths):
    """Every character of the files, with what code page 932's round trip makes of it."""
    text = "".join(p.read_text(encoding="utf-8") for p in paths)
    text += "".join(chr(c) for c in range(0x20, 0x7F))
    # glibc's iconv, as the game converts on Linux (and the web edition's table copies it);
    # -c leaves out what code page 932 cannot hold, which the game could not draw either.
    there = subprocess.run(["iconv", "-c", "-f", "UTF-8", "-t", "CP932"], input=text.encode("utf-8"),
                           capture_output=True, check=True).stdout
    back = subprocess.run(["iconv", "-f", "CP932", "-t", "UTF-8"], input=there, capture_output=True,
                          check=True).stdout.decode("utf-8")
    return {c for c in text + back if c.isprintable() or c == "\u3000"}


def sources(*folders):
    return sorted(p for folder in folders for p in (source / folder).rglob("*")
                  if p.suffix in (".cpp", ".h", ".txt"))


# The game's own text face draws everything; the proportional one only the UI kit's menu
# strip and dialogs, whose strings are the shell's.
faces = {
    "ipag.ttf": characters(sources("assets/text", "game", "platform")),
    "ipagp.ttf": characters(sources("game/shell", "platform/ui", "platform/sdl")),
}

out.mkdir(parents=True, exist_ok=True)
missing = []
for name, wanted in faces.items():
    options = subset.Options()
    options.notdef_outline = True        # a character it lacks shows the same box as before
    options.layout_features = []         # no shaping: the game looks characters up one by one
    options.drop_tables += ["GSUB", "GPOS", "GDEF"]
    options.name_IDs = ["*"]
    options.prune_unicode_ranges = False
    whole = TTFont(fonts / name)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in wanted])
    # The whole font's own date stays in the cut one: a build stamps no time of its own, so
    # every build of one commit packs the same bytes.
    cut = TTFont(fonts / name, recalcTimestamp=False)
    subsetter.subset(cut)
    cut.save(out / name)
    has_whole, has_cut = whole.getBestCmap(), TTFont(out / name).getBestCmap()
    for c in sorted(wanted):
        if ord(c) in has_whole and ord(c) not in has_cut:
            missing.append(f"{name}: U+{ord(c):04X} {c}")
    print(f"web: {name} cut to {len(has_cut)} characters, {(out / name).stat().st_size} bytes", file=sys.stderr)
if missing:
    print("web: characters the game draws are missing from the cut fonts:\n  " + "\n  ".join(missing), file=sys.stderr)
    sys.exit(1)
