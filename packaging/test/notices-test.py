#!/usr/bin/env python3
"""The third-party notices check (packaging/notices.py) on made-up links: what it must refuse,
and what a notice it writes must hold. Needs dpkg (a Debian system) for the system's files.

  notices-test.py
"""
import io
import os
import pathlib
import subprocess
import sys
import tarfile
import tempfile

NOTICES = pathlib.Path(__file__).resolve().parent.parent / "notices.py"
COPYRIGHT = """Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: libogg

Files: *
Copyright: 2002-2018 Xiph.org Foundation
License: BSD-3-clause
 Redistribution and use in source and binary forms ... (a made-up stand-in)
 On Debian systems, the complete text of the GNU General Public License
 version 2 can be found in `/usr/share/common-licenses/GPL-2'.
"""


def fixture(root):
    """A dependency build with libogg from a source package whose Debian part is at hand, and a
    library the notices know no source package for."""
    deps, sources, build = root / "deps", root / "sources", root / "build"
    for folder in (deps / "lib", sources, build / "CMakeFiles"):
        folder.mkdir(parents=True)
    for name in ("libogg.a", "libmystery.a"):
        (deps / "lib" / name).write_bytes(b"!<arch>\n")
    (build / "CMakeFiles" / "main.cpp.obj").write_bytes(b"")
    data = COPYRIGHT.encode()
    with tarfile.open(sources / "libogg_1.3.5-3.debian.tar.xz", "w:xz") as tar:
        info = tarfile.TarInfo("debian/copyright")
        info.size = len(data)
        tar.addfile(info, io.BytesIO(data))
    return deps, sources, build


def run(root, map_lines, *extra):
    deps, sources, build = root / "deps", root / "sources", root / "build"
    link_map = root / "game.map"
    link_map.write_text("\n".join(map_lines) + "\n")
    out = root / "NOTICES.txt"
    out.unlink(missing_ok=True)
    done = subprocess.run([sys.executable, str(NOTICES), "--out", str(out), "--title", "test",
                           "--own", str(build), "--link", f"game.exe={link_map}", "--deps", str(deps),
                           "--sources", str(sources), "--versions", "libogg=1.3.5", *extra],
                          capture_output=True, text=True)
    return done.returncode, done.stderr, out.read_text(encoding="utf-8") if out.exists() else None


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as temp:
        root = pathlib.Path(temp)
        deps, _, _ = fixture(root)
        ogg = f"{deps}/lib/libogg.a(framing.o)"
        stray = root / "stray.o"
        stray.write_bytes(b"")
        fonts = root / "folder"
        fonts.mkdir()
        (fonts / "face.ttf").write_bytes(b"\x00\x01\x00\x00" + bytes(60))
        font_origin = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
        # name, link map lines, further arguments, whether it must pass, what the output must say
        cases = [
            ("a library no source package is known for fails the release",
             ["Archive member included to satisfy reference by file (symbol)", "",
              f"{deps}/lib/libmystery.a(x.o)", "                              main.o (f)"],
             [], False, "libmystery.a"),
            ("an input neither built here nor installed by a package fails",
             [f"LOAD {stray}", ogg], [], False, str(stray)),
            ("a map that names no input at all fails (not a map: nothing was checked)",
             ["nothing here"], [], False, "names no input"),
            ("a font shipped without being named fails",
             [ogg], ["--scan", str(fonts)], False, "face.ttf"),
            ("a linked library and a shipped font get their notices; the build's own objects none",
             ["LOAD CMakeFiles/main.cpp.obj", ogg, f"{deps}/lib/libogg.a(bitwise.o)"],
             ["--ship", f"face.ttf={font_origin}", "--scan", str(fonts)], True,
             ["libogg 1.3.5-3", "In: game.exe", "Copyright: 2002-2018 Xiph.org Foundation",
              "Licence text: /usr/share/common-licenses/GPL-2", "GNU GENERAL PUBLIC LICENSE",
              "In: face.ttf", "License: IPA-1"]),
        ]
        for name, lines, extra, passes, said in cases:
            if not os.path.exists(font_origin) and "--ship" in extra:
                print(f"skipped: {name} (no {font_origin}: install fonts-ipafont-gothic)")
                continue
            status, errors, written = run(root, lines, *extra)
            said = [said] if isinstance(said, str) else said
            if passes:
                ok = status == 0 and written is not None and all(s in written for s in said)
                ok = ok and "main.cpp" not in written and written.count("libogg 1.3.5-3") == 1
            else:
                ok = status != 0 and written is None and all(s in errors for s in said)
            print(f"{'ok' if ok else 'FAILED'}: {name}")
            if not ok:
                print(f"  exit {status}; stderr: {errors.strip()}")
                failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
