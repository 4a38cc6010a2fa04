#!/usr/bin/env python3
"""Prints how many of an Xvfb screen's pixels (its -fbdir XWD image) are not black, in
thousandths: a window that drew nothing shows as 0."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../cross/windows"))
from xwd2png import read_xwd  # noqa: E402

width, height, rows = read_xwd(sys.argv[1])
lit = sum(1 for row in rows for i in range(0, len(row), 3) if row[i] or row[i + 1] or row[i + 2])
print(lit * 1000 // (width * height))
