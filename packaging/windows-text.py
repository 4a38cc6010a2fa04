#!/usr/bin/env python3
"""Writes a UTF-8 text as Windows' Notepad reads it whatever its age: CRLF line ends and a byte
order mark (without one, older Notepads take Japanese text for the system's code page).
@NAME@ in the text becomes the value given as NAME=VALUE.

  windows-text.py IN OUT [NAME=VALUE...]
"""
import sys

source, target, *values = sys.argv[1:]
text = open(source, encoding="utf-8-sig").read()
for value in values:
    name, _, replacement = value.partition("=")
    text = text.replace(f"@{name}@", replacement)
with open(target, "w", encoding="utf-8-sig", newline="\r\n") as f:
    f.write(text)
