#!/usr/bin/env python3
"""Writes the issue's ANSI pictures, issue/x005/ansi/*.ans, one for each grid
drawn a cell at a time in tools/art/drawn/ (drawing.py reads them).
   python3 tools/art/pictures.py [OUT_DIR]
Each is 80 columns wide with a SAUCE record naming its title, its artist and
their group, as issue/x005/roster.toml has them; the artist signs the picture
too. The picture view shows 24 rows at a time, so the tall ones scroll."""

import os
import sys

from drawing import load

DRAWN = os.path.join(os.path.dirname(__file__), "drawn")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "issue", "x005", "ansi")
    os.makedirs(out, exist_ok=True)
    for name in sorted(os.listdir(DRAWN)):
        d = load(os.path.join(DRAWN, name))
        with open(os.path.join(out, name.removesuffix(".pic") + ".ans"), "wb") as f:
            f.write(d.canvas.ansi(d.title, d.artist, d.group))


if __name__ == "__main__":
    main()
