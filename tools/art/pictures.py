#!/usr/bin/env python3
"""Writes the issue's ANSI pictures, issue/x005/ansi/*.ans: those drawn a cell
at a time from their grids in tools/art/drawn/ (drawing.py reads them), the
rest from shapes placed by hand (scenes.py) or from this file.
   python3 tools/art/pictures.py [OUT_DIR]
Each is 80 columns wide with a SAUCE record (title, its artist, their group),
signed by the artist in its lower right corner;
the picture view shows 24 rows at a time, so the tall ones scroll."""

import math
import os
import sys

from drawing import load
from scenes import cat
from textart import (Canvas, DUSK, EMBER, FIRE, GREEN, GREY, SEA, Random, colour_word, logo_mask, ramp, ridge,
                     shade)



def water(c, first_row, last_row, steps, seed=0):
    """Calm water: horizontal ripples that stretch out towards the viewer."""
    for r in range(first_row, last_row + 1):
        depth = (r - first_row + 1) / (last_row - first_row + 1)
        length = 3 + int(depth * 9)
        for col in range(1, 81):
            band = ((col + seed + (r * 7) % 11) // length + r) % 4
            c.put(col, r, shade(steps, 0.2 + 0.08 * (band == 0) + 0.05 * (band == 2) + 0.08 * depth))


def landscape(c, layers, horizon_px):
    """Ranges of hills, far to near: each a ridge (in half rows), a ramp and a
    brightness. Slopes facing the morning sun on the left are lit; a ridge top
    inside a cell becomes a half block over what lies behind it."""
    for heights, steps, light in layers:
        for x in range(80):
            col = x + 1
            slope = heights[max(0, x - 1)] - heights[min(79, x + 1)]
            for y in range(heights[x], horizon_px):
                row = y // 2 + 1
                depth = (y - heights[x]) / max(1, horizon_px - heights[x])
                v = light + 0.12 * slope - 0.25 * depth
                cell = shade(steps, v)
                if y == heights[x] and y % 2 == 1:  # the ridge cuts the cell in half
                    behind = c.get(col, row)
                    top = behind[2] if behind[0] != "█" else 0
                    cell = ("▄", shade(steps, light + 0.1)[1], top)
                c.put(col, row, cell)


def valley():
    """Hills in three ranges under a morning sky with clouds, and a lake."""
    rows = 48
    c = Canvas(rows)
    sky = ramp(0, 1, 9, 11)
    for r in range(1, 34):
        for col in range(1, 81):
            c.put(col, r, shade(sky, 0.2 + 0.6 * (r / 33) ** 1.2))
    rnd = Random(41)
    for cx, cy, w in ((15, 5, 9), (52, 3, 12), (68, 9, 7), (33, 11, 6)):
        for r in range(cy - 2, cy + 3):
            for col in range(cx - w, cx + w + 1):
                d = math.hypot((col - cx) / w, (r - cy) / 2.2)
                if d < 1:
                    c.put(col, r, shade(GREY, 0.45 + 0.5 * (1 - d)))
    horizon = 66
    snow = ramp(0, 8, 7, 15)
    landscape(c, [(ridge(rnd, 46, 26, 0.5, 4), snow, 0.75),
                  (ridge(rnd, 56, 16, 0.6, 3), ramp(0, 2, 10), 0.75),
                  (ridge(rnd, 64, 8, 0.7, 2), GREEN, 0.55)], horizon)
    water(c, horizon // 2 + 1, rows, SEA, 5)
    c.text(3, rows - 1, " green valley ", 10, 0)
    return c, "Green Valley"


def sunset_grid():
    """A striped sun on a purple horizon, and a grid floor running to it."""
    rows = 40
    c = Canvas(rows)
    horizon = 22
    for r in range(1, horizon + 1):
        for col in range(1, 81):
            c.put(col, r, shade(DUSK, 0.42 * (r / horizon) ** 1.8))
    image = [[None] * 80 for _ in range(2 * rows)]
    cx, cy, radius = 40, 2 * horizon - 10, 17
    for y in range(0, 2 * horizon):
        for x in range(80):
            dy = y - cy
            if math.hypot((x - cx + 0.5) * 0.85, dy) < radius:
                stripe = dy > -3 and int(dy + 40) % 4 == 0
                image[y][x] = 5 if stripe else 15 if dy < -12 else 14 if dy < -6 else 12 if dy < 2 else 13
    c.pixels(1, 1, image)
    # the floor: lines across that crowd towards the horizon, lines along that
    # meet at the sun's middle
    floor = [[None] * 80 for _ in range(2 * rows)]
    first = 2 * horizon
    across_at = {int(round(44 / k)) for k in range(1, 10)}
    for y in range(first, 2 * rows):
        depth = y - first + 1
        for x in range(80):
            floor[y][x] = 13 if depth in across_at else 5 if depth < 5 else 0
        if depth < 8:
            continue
        for k in range(-24, 25):
            x0, x1 = 39.5 + k * depth / 3, 39.5 + k * (depth + 1) / 3
            for x in range(int(round(min(x0, x1))), int(round(max(x0, x1))) + 1):
                if 0 <= x < 80:
                    floor[y][x] = 13
    c.pixels(1, 1, floor)
    title = "o u t r u n"
    c.text(41 - len(title) // 2, 3, title, 15, 0)
    return c, "Outrun Sunset"


def logo():
    """The magazine's logo as a scene group would sign a release: big letters in a
    fire ramp with a shadow, a shaded frame, and the issue under it."""
    rows = 26
    c = Canvas(rows)
    for r in range(1, rows + 1):
        for col in range(1, 81):
            t = abs(col - 40.5) / 40
            if r in (1, rows) or col in (1, 80):
                c.put(col, r, shade(EMBER, 0.4 + 0.5 * (1 - t)))
    mask = logo_mask("vesk", 2, 3, gap=1)
    left = (80 - len(mask[0])) // 2 + 1
    rows_colour = [15, 15, 14, 14, 14, 14, 12, 12, 12, 12, 12, 12, 4, 4, 4, 4, 4, 4, 4, 4, 4]
    c.pixels(left, 3, colour_word(mask, lambda y, x: rows_colour[y], 8))
    bar_row = 3 + len(mask) // 2 + 2
    for col in range(3, 79):
        t = 1 - abs(col - 40.5) / 38
        c.put(col, bar_row, shade(FIRE, t))
    c.text(41 - 9, bar_row + 2, "m a g a z i n e", 7)
    for i, (label, colour) in enumerate((("issue x005", 12), ("blocks · shades · sound", 8), ("kestrel / vesk", 14))):
        c.text(41 - len(label) // 2, bar_row + 4 + i * 2, label, colour)
    return c, "VESK Logo"


# Each picture, who drew it and their group, as in issue/x005/roster.toml.
PICTURES = [("vesk_logo", logo, "Kestrel", "VESK"), ("lighthouse", None, "Kestrel", "VESK"),
            ("sleeping_editor", cat, "Rustbucket", "solo"), ("valley", valley, "Mothwing", "Sixteen Shades"),
            ("outrun", sunset_grid, "Cobalt", "Bitfrost"), ("chrome", None, "Cobalt", "Bitfrost"),
            ("sysop", None, "Cinder", "Sixteen Shades"), ("floppy", None, "Rustbucket", "solo"),
            ("aurora", None, "Cinder", "Sixteen Shades")]


DRAWN = os.path.join(os.path.dirname(__file__), "drawn")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "issue", "x005", "ansi")
    os.makedirs(out, exist_ok=True)
    for name, build, artist, group in PICTURES:
        drawn = os.path.join(DRAWN, name + ".pic")
        if os.path.exists(drawn):
            d = load(drawn)
            canvas, title, artist, group = d.canvas, d.title, d.artist, d.group
        else:
            canvas, title = build()
            signature = artist.lower()
            canvas.text(80 - len(signature), canvas.rows, signature, 8, 0)
        with open(os.path.join(out, name + ".ans"), "wb") as f:
            f.write(canvas.ansi(title, artist, group))


if __name__ == "__main__":
    main()
