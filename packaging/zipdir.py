#!/usr/bin/env python3
"""Packs a folder into a zip that depends on nothing but the files' contents and the release's
date: entries sorted by name, every time stamp SOURCE_DATE_EPOCH, folders 0755, files 0644
(0755 when executable), no owner. Empty folders (the game's save/) are kept.
    zipdir.py FOLDER OUT.zip [EXCLUDE_GLOB...]
The zip holds FOLDER's own name as its top folder."""
import fnmatch
import os
import sys
import time
import zipfile


def main():
    folder, out = os.path.abspath(sys.argv[1]), sys.argv[2]
    excluded = sys.argv[3:]
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "0"))
    # Zip times start in 1980 and have no zone: the date in UTC, no earlier than that.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    top = os.path.basename(folder)
    entries = []
    for here, dirs, files in os.walk(folder):
        dirs.sort()
        relative = os.path.relpath(here, os.path.dirname(folder)).replace(os.sep, "/")
        if any(fnmatch.fnmatch(relative, pattern) for pattern in excluded):
            dirs[:] = []
            continue
        entries.append((relative + "/", None))
        for name in files:
            path = os.path.join(here, name)
            if not any(fnmatch.fnmatch(relative + "/" + name, pattern) for pattern in excluded):
                entries.append((relative + "/" + name, path))
    entries.sort(key=lambda entry: entry[0])
    partial = out + ".part"
    with zipfile.ZipFile(partial, "w") as archive:
        for name, path in entries:
            info = zipfile.ZipInfo(name, stamp)
            info.create_system = 3  # Unix, so the modes below are read
            if path is None:
                info.external_attr = (0o40755 << 16) | 0x10
                archive.writestr(info, b"")
                continue
            executable = os.access(path, os.X_OK)
            info.external_attr = (0o100755 if executable else 0o100644) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as data:
                archive.writestr(info, data.read(), compresslevel=9)
    os.replace(partial, out)
    if not any(name.startswith(top + "/") for name, _ in entries):
        sys.exit("zipdir: nothing packed from %s" % folder)


if __name__ == "__main__":
    main()
