#!/usr/bin/env python3
"""Writes an edition's THIRD-PARTY-NOTICES: the copyright file Debian publishes for every source
package whose code the edition's programs link, or whose files the edition ships, and the
licence texts those files refer to.

What is linked is read off the links themselves: a GNU ld map (-Map) or a wasm-ld trace
(--trace), each listing the archives members were taken from and the objects loaded. Every
input that is not the project's own must be traced to a notice, or nothing is written and the
command fails naming it: a library added to a build cannot ship without its notice.

  notices.py --out FILE --title TEXT [--windows]
             --own DIR...                    what was built from this project's sources (the
                                             first: the build folder the links ran in)
             --link PROGRAM=MAP...           a program and its link map or trace
             --ship NAME=ORIGIN...           a third-party file shipped, and where it came from
             --deps PREFIX --sources DIR --versions "PACKAGE=VERSION ..."
                                             the libraries built from Debian's source packages
                                             into PREFIX, their sources in DIR
             --scan DIR...                   folders whose font files must all be shipped ones

An input is traced to its notice by where it lies: under PREFIX by the library's name (the
table below), anywhere else by the Debian package that installed it.
"""
import argparse
import io
import os
import pathlib
import re
import subprocess
import sys
import tarfile

# The libraries the dependency builds make, by the source package each comes from.
ARCHIVE_SOURCES = {
    "libSDL2.a": "libsdl2",
    "libSDL2_mixer.a": "libsdl2-mixer",
    "libogg.a": "libogg",
    "libvorbis.a": "libvorbis",
    "libvorbisfile.a": "libvorbis",
    "libvorbisenc.a": "libvorbis",
    "libpng16.a": "libpng1.6",
    "libpng.a": "libpng1.6",
    "libfreetype.a": "freetype",
    "libpixman-1.a": "pixman",
    "libz.a": "zlib",
}

# What a licence asks to be said in so many words, besides its text.
CREDITS = {
    "freetype": "Portions of this software are copyright (C) 2022 The FreeType Project "
                "(www.freetype.org). All rights reserved.",
}

COMMON_LICENSES = "/usr/share/common-licenses/"
FONT_MAGICS = (b"\x00\x01\x00\x00", b"OTTO", b"true", b"ttcf", b"wOFF", b"wOF2")


class Missing(Exception):
    pass


def link_inputs(path, folder):
    """The files a link took code from: archives a member was taken from, and loaded objects.
    A path the linker was given relative is relative to the build folder it ran in."""
    found = set()
    for line in pathlib.Path(path).read_text(errors="replace").splitlines():
        member = re.match(r"^([^\s(]+?\.a)\(", line)  # an archive's member (map's first part, or a trace)
        loaded = re.match(r"^(?:LOAD )?([^\s(]+\.(?:o|obj))$", line)  # an object (map LOAD line, or a trace)
        for match in (member, loaded):
            if match:
                found.add(os.path.realpath(os.path.join(folder, match.group(1))))
                break
    if not found:
        raise Missing(f"{path} names no input: not a link map or trace")
    return found


def installed_by(path):
    """The Debian package that installed a file, or None."""
    done = subprocess.run(["dpkg-query", "-S", path], capture_output=True, text=True)
    if done.returncode != 0:
        return None
    return done.stdout.split(":", 1)[0].split(",")[0].strip()


def package_source(binary):
    out = subprocess.run(["dpkg-query", "-W", "-f", "${source:Package} ${source:Version}", binary],
                         capture_output=True, text=True, check=True).stdout.split()
    return out[0], out[1]


def upstream(version):
    version = version.split(":", 1)[-1]
    return version.rsplit("-", 1)[0] if "-" in version else version


class Notices:
    def __init__(self, args):
        self.args = args
        self.versions = dict(v.split("=", 1) for v in (args.versions or "").split())
        self.sections = {}  # source package -> {"version", "copyright", "users"}

    def add(self, package, version, copyright_text, user, origin=""):
        section = self.sections.setdefault(package, {"version": version, "copyright": copyright_text,
                                                     "origin": origin, "users": set()})
        section["users"].add(user)

    def from_dependency_build(self, path, user):
        name = os.path.basename(path)
        package = ARCHIVE_SOURCES.get(name)
        if package is None:
            raise Missing(f"{user} links {path}, which no source package is known for "
                          f"(add it to ARCHIVE_SOURCES in {sys.argv[0]})")
        version = self.versions.get(package)
        if version is None:
            raise Missing(f"{user} links {path} from {package}, whose version the build did not give")
        sources = pathlib.Path(self.args.sources)
        for tarball in sorted(sources.glob(f"{package}_{version}*.debian.tar.*")):
            with tarfile.open(tarball) as tar:
                member = tar.extractfile("debian/copyright")
                text = member.read().decode("utf-8")
            full = tarball.name[len(package) + 1:].split(".debian.tar.")[0]
            return self.add(package, full, text, user)
        # The archive's mirror may lack the Debian part of a source package while its upstream
        # tarball arrived: the same file then comes from a package of that source installed
        # here, at the same upstream version.
        listing = subprocess.run(["dpkg-query", "-W", "-f", "${binary:Package} ${source:Package} ${source:Version}\n"],
                                 capture_output=True, text=True, check=True).stdout
        for line in sorted(listing.splitlines()):
            binary, source, full = line.split()
            doc = pathlib.Path("/usr/share/doc") / binary.split(":")[0] / "copyright"
            if source == package and upstream(full).startswith(version) and doc.is_file():
                return self.add(package, full, doc.read_text(encoding="utf-8"), user,
                                f"(its copyright file as installed with {binary}; built from {package} {version})")
        raise Missing(f"{user} links {path}: no Debian copyright file of {package} {version} "
                      f"in {sources} nor installed")

    def from_system(self, path, user):
        binary = installed_by(path)
        if binary is None:
            raise Missing(f"{user}: {path} is neither built here nor installed by a Debian package")
        doc = pathlib.Path("/usr/share/doc") / binary.split(":")[0] / "copyright"
        if not doc.is_file():
            raise Missing(f"{user}: {path} comes from {binary}, which has no {doc}")
        source, version = package_source(binary)
        self.add(source, version, doc.read_text(encoding="utf-8"), user)

    def trace(self, path, user):
        own = [os.path.realpath(d) + os.sep for d in self.args.own]
        if any(path.startswith(d) for d in own):
            return
        if self.args.deps and path.startswith(os.path.realpath(self.args.deps) + os.sep):
            self.from_dependency_build(path, user)
        else:
            self.from_system(path, user)

    def text(self):
        out = [self.args.title, "",
               "This edition contains software made by others besides KESTRAN's own. For each piece",
               "below: what of this edition contains it, and the copyright file Debian publishes for",
               "the source package it was built from, with every author and licence of that package.",
               "Licence texts those files refer to follow at the end.",
               "",
               "この版には KESTRAN 自身のもののほか、以下の第三者のソフトウェアとフォントが含まれます。",
               "各項に、それを含むファイルと、作成元の Debian ソースパッケージの著作権表示を記します。", ""]
        referred = set()
        for package in sorted(self.sections):
            section = self.sections[package]
            out += ["=" * 78, f"{package} {section['version']} {section['origin']}".rstrip(),
                    "In: " + ", ".join(sorted(section["users"]))]
            if package in CREDITS:
                out.append(CREDITS[package])
            out += ["-" * 78, section["copyright"].rstrip("\n"), ""]
            referred |= set(re.findall(re.escape(COMMON_LICENSES) + r"([A-Za-z0-9.+-]*[A-Za-z0-9+])",
                                       section["copyright"]))
        texts = {}
        for name in sorted(referred):
            path = os.path.realpath(COMMON_LICENSES + name)
            if not os.path.isfile(path):
                raise Missing(f"a copyright file refers to {COMMON_LICENSES}{name}, which is not here")
            texts.setdefault(path, []).append(name)
        for path, names in sorted(texts.items()):
            out += ["=" * 78, "Licence text: " + ", ".join(COMMON_LICENSES + n for n in names), "-" * 78,
                    pathlib.Path(path).read_text(encoding="utf-8").rstrip("\n"), ""]
        return "\n".join(out) + "\n"


def font_files(folder):
    for path in sorted(pathlib.Path(folder).rglob("*")):
        if path.is_file():
            with open(path, "rb") as f:
                if f.read(4) in FONT_MAGICS:
                    yield path


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--title", required=True)
    parser.add_argument("--windows", action="store_true", help="CRLF line ends and a BOM, for Notepad")
    parser.add_argument("--own", nargs="*", default=[])
    parser.add_argument("--link", nargs="*", default=[])
    parser.add_argument("--ship", nargs="*", default=[])
    parser.add_argument("--deps")
    parser.add_argument("--sources")
    parser.add_argument("--versions")
    parser.add_argument("--scan", nargs="*", default=[])
    args = parser.parse_args()
    notices = Notices(args)
    try:
        for entry in args.link:
            program, map_file = entry.split("=", 1)
            for path in sorted(link_inputs(map_file, args.own[0] if args.own else ".")):
                notices.trace(path, program)
        shipped = {}
        for entry in args.ship:
            name, origin = entry.split("=", 1)
            shipped[name] = origin
            notices.from_system(os.path.realpath(origin), name)
        for folder in args.scan:
            for font in font_files(folder):
                if font.name not in shipped:
                    raise Missing(f"{font} is a font that no --ship names: whose is it?")
        text = notices.text()
    except Missing as problem:
        print(f"notices: no notice for what {args.out} must cover: {problem}", file=sys.stderr)
        sys.exit(1)
    if args.windows:
        text = "\ufeff" + text.replace("\n", "\r\n")
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "w", encoding="utf-8", newline="") as f:
        f.write(text)
    print(f"notices: {args.out}: {len(notices.sections)} packages "
          f"({', '.join(sorted(notices.sections))}), {len(text)} bytes", file=sys.stderr)


if __name__ == "__main__":
    main()
