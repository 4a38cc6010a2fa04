#!/usr/bin/env python3
"""Writes the web edition's two IPA Gothic fonts cut down to the characters the game can draw.

Every text the game draws is known when it is built: the story scripts (assets/text), and the
strings in its own code (scenes, the shop, the tally, the menu strip and the dialogs of the UI
kit). Scores and other numbers are printable ASCII. The game turns its texts into code page
932 and back before drawing them, which can land on another character than the one written
(a wave dash becomes a full-width tilde): both are kept. What is cut is only which glyphs the
file holds; each kept glyph keeps its outline, its hinting program and its metrics, so it
renders pixel for pixel as in the whole font (the web tests compare frames with Linux's).

A cut font is a Derived Program of the IPA Font License Agreement v1.0, which asks that it be
named apart from the original (article 3.1(4)) and that what was changed, and how to put the
original back, travel with it: the cut fonts are named "KESTRAN Gothic subset" and "KESTRAN
PGothic subset" in their name tables, and NOTES (FONTS.txt in the web zip) says the rest.

  subset-fonts.py SOURCE_TREE FONT_FOLDER OUT_FOLDER NOTES

Fails when a character the game draws is one the whole font has and the cut one lacks, or when
a cut font still carries the original's name.
"""
import pathlib
import subprocess
import sys

import fontTools
from fontTools import subset
from fontTools.ttLib import TTFont

source, fonts, out, notes = (pathlib.Path(a) for a in sys.argv[1:5])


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

# The cut fonts' own names, and their files' (the game finds them by file,
# platform/web/ShippedFontFiles.cpp): neither may be the original's.
NAMES = {
    "ipag.ttf": ("KESTRAN Gothic subset", "KESTRANGothicSubset"),
    "ipagp.ttf": ("KESTRAN PGothic subset", "KESTRANPGothicSubset"),
}
FILES = {"ipag.ttf": "kestran-gothic-subset.ttf", "ipagp.ttf": "kestran-pgothic-subset.ttf"}
# Name records that name the font (family, unique id, full name, PostScript name, and the
# typographic, compatible-full and variation ones where a font has them).
NAMING_IDS = (1, 3, 4, 6, 16, 17, 18, 20, 21, 22, 25)


def rename(font, family, postscript, original):
    table = font["name"]
    version = table.getDebugName(5) or ""
    for record in table.names:
        if record.nameID in (1, 4, 16):
            record.string = family
        elif record.nameID == 3:
            record.string = f"{family}: {version}"
        elif record.nameID == 6:
            record.string = postscript
    table.names = [r for r in table.names if r.nameID not in (17, 18, 20, 21, 22, 25)]
    table.setName(f"{family}: a cut of {original} ({version}) holding only the characters the game "
                  "KESTRAN draws, made with fontTools' subsetter; licensed under the IPA Font License "
                  "Agreement v1.0.", 10, 3, 1, 0x409)
    kept = [r.toUnicode() for r in table.names if r.nameID in NAMING_IDS and "IPA" in r.toUnicode().upper()]
    if kept:
        sys.exit(f"web: the cut of {original} still names itself {kept[0]!r}")


out.mkdir(parents=True, exist_ok=True)
missing = []
report = []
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
    original = whole["name"].getDebugName(4)
    rename(cut, *NAMES[name], original)
    cut.save(out / FILES[name])
    has_whole, has_cut = whole.getBestCmap(), TTFont(out / FILES[name]).getBestCmap()
    for c in sorted(wanted):
        if ord(c) in has_whole and ord(c) not in has_cut:
            missing.append(f"{name}: U+{ord(c):04X} {c}")
    print(f"web: {name} cut to {len(has_cut)} characters, {(out / FILES[name]).stat().st_size} bytes", file=sys.stderr)
    report.append((name, NAMES[name][0], original, whole["name"].getDebugName(5), len(whole.getBestCmap()),
                   len(has_cut), (fonts / name).stat().st_size, (out / FILES[name]).stat().st_size))
if missing:
    print("web: characters the game draws are missing from the cut fonts:\n  " + "\n  ".join(missing), file=sys.stderr)
    sys.exit(1)

fonts_lines = "\n".join(
    f"  {family} (fonts/{FILES[name]}, {cut_size} bytes): from {original} {version} ({name}, {whole_size} bytes),\n"
    f"    {cut_count} of its {whole_count} characters kept"
    for name, family, original, version, whole_count, cut_count, whole_size, cut_size in report)
notes.write_text(f"""The fonts of KESTRAN's web edition
==================================

The web edition draws its text with two fonts made from IPAfont, IPA's Gothic fonts (Debian's
fonts-ipafont-gothic), by cutting them down to the characters the game draws. They are Derived
Programs of the IPA Font License Agreement v1.0 and are licensed under it: its full text is
IPA_Font_License_Agreement_v1.0.txt, beside this file. As the agreement asks, they do not carry
the original fonts' names.

{fonts_lines}

They are inside the game's data package, KESTRAN_640_480.data, as the files named above
(KESTRAN_640_480.data.js lists where each file of the package starts and ends).

What was changed, and with what
  - fontTools {fontTools.version} (its subsetter), run when the web edition is built, kept only the
    glyphs of the characters the game's texts and code can draw (and the box drawn for a
    missing one); every other glyph and character mapping was removed.
  - The layout tables (GSUB, GPOS, GDEF) were removed: the game draws one character at a time.
  - The names were changed: family, full, unique and PostScript names and the file names are
    the ones above, and the description says what the font was cut from.
  Each kept glyph keeps its outline, its hinting and its metrics as they are in the original.
  No other file was made in the cutting: the fonts above are the whole of what was made.

Putting the original fonts back
  The original fonts, IPAGothic and IPAPGothic (ipag.ttf and ipagp.ttf of IPAfont 00303), come
  from https://moji.or.jp/ipafont/ or from Debian's package fonts-ipafont-gothic. To play the
  web edition with them: replace the bytes of fonts/kestran-gothic-subset.ttf and
  fonts/kestran-pgothic-subset.ttf in KESTRAN_640_480.data by ipag.ttf and ipagp.ttf (each
  file's start and end are listed in KESTRAN_640_480.data.js: write the package's files anew one
  after another with the originals in place, correct the listed starts, ends and
  "remote_package_size" to match), and update the SHA-256 of KESTRAN_640_480.data and
  KESTRAN_640_480.data.js in service-worker.js (the page refuses to keep files for offline play
  that differ from those it lists).
  The game finds its fonts by these file names, not by the names inside them.


KESTRAN web 版のフォント
=========================

web 版は、IPAフォント（IPAゴシック、IPAPゴシック）から、ゲームが表示する文字だけを残して作った
フォントで文字を表示します。これは IPAフォントライセンスv1.0 の「派生プログラム」であり、同ライセンス
（全文は同じフォルダの IPA_Font_License_Agreement_v1.0.txt）の下で提供します。ライセンスに従い、
元のフォントの名称もファイル名も使わず、上記の名前（KESTRAN Gothic subset、KESTRAN PGothic subset）に
しています。
変更点: fontTools {fontTools.version} のサブセット機能で、ゲームが表示する文字以外のグリフと文字の対応を
削除し、レイアウト用テーブル（GSUB、GPOS、GDEF）を削除し、名前テーブルの名称を変えました。残した
グリフの輪郭、ヒンティング、メトリクスは元のままです。
元のフォントに戻す方法は、上の英語の説明 "Putting the original fonts back" のとおりです。
元のフォントは https://moji.or.jp/ipafont/ から入手できます。
""", encoding="utf-8")
