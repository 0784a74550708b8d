#!/usr/bin/env python3
"""Writes the eleven built-in screens' sources, assets/*.screen, from code.
   python3 tools/art/screens.py [ASSETS_DIR]
Every area the program writes over is left blank here (black, nothing drawn):
the menus' item places, the viewer's rows 6 to 22 and its bar on row 23 from
column 38 to 71, and the article header's values from column 29 on rows 2 to 4."""

import math
import os
import re
import sys

from drawing import load
from painter import BLUE, BROWN, DARK, GREEN, GREY as SILVER, LIGHT_BLUE, LIGHT_GREEN, LIGHT_RED, WHITE, YELLOW, Painter
from textart import (BLANK, Canvas, FIRE, GREY, ICE, SEA, DUSK, Random, colour_word, logo_mask, ramp, ridge, shade)

MENU_HINT = "-up/down ■ enter/select"
VIEWER_HINT = "-up/down ■ enter/exit ■ e/export"

# The big words' letters, drawn by hand a pixel (half a cell) at a time, nine
# pixels tall: █ a whole pixel, ◢ ◣ ◤ ◥ the half of it on that side of its
# diagonal, so that round corners and slants come out anti-aliased in shades
# rather than stepped.
LETTERS = {
    "a": ["◢████◣",
          "██████",
          "██..██",
          "██..██",
          "██████",
          "██..██",
          "██..██",
          "██..██",
          "██..██"],
    "b": ["█████◣",
          "██████",
          "██..██",
          "██..██",
          "█████◤",
          "██..██",
          "██..██",
          "██████",
          "█████◤"],
    "c": ["◢█████",
          "██████",
          "██....",
          "██....",
          "██....",
          "██....",
          "██....",
          "██████",
          "◥█████"],
    "d": ["█████◣",
          "██████",
          "██..██",
          "██..██",
          "██..██",
          "██..██",
          "██..██",
          "██████",
          "█████◤"],
    "e": ["██████",
          "██████",
          "██....",
          "██....",
          "█████.",
          "██....",
          "██....",
          "██████",
          "██████"],
    "f": ["██████",
          "██████",
          "██....",
          "██....",
          "█████.",
          "██....",
          "██....",
          "██....",
          "██...."],
    "i": ["██",
          "██",
          "██",
          "██",
          "██",
          "██",
          "██",
          "██",
          "██"],
    "l": ["██...",
          "██...",
          "██...",
          "██...",
          "██...",
          "██...",
          "██...",
          "█████",
          "█████"],
    "m": ["██◣..◢██",
          "███◣◢███",
          "██◥██◤██",
          "██.◥◤.██",
          "██....██",
          "██....██",
          "██....██",
          "██....██",
          "██....██"],
    "n": ["██◣..██",
          "███◣.██",
          "██◥█◣██",
          "██.◥███",
          "██..◥██",
          "██...██",
          "██...██",
          "██...██",
          "██...██"],
    "o": ["◢████◣",
          "██████",
          "██..██",
          "██..██",
          "██..██",
          "██..██",
          "██..██",
          "██████",
          "◥████◤"],
    "r": ["█████◣",
          "██████",
          "██..██",
          "██..██",
          "█████◤",
          "██.◥█◣",
          "██..██",
          "██..██",
          "██..██"],
    "s": ["◢█████",
          "██████",
          "██....",
          "██....",
          "◥████◣",
          "....██",
          "....██",
          "██████",
          "█████◤"],
    "t": ["██████",
          "██████",
          "..██..",
          "..██..",
          "..██..",
          "..██..",
          "..██..",
          "..██..",
          "..██.."],
    "u": ["██..██",
          "██..██",
          "██..██",
          "██..██",
          "██..██",
          "██..██",
          "██..██",
          "██████",
          "◥████◤"],
}

# The part of its pixel each mark covers, corners on the unit square.
MARKS = {
    "█": [(0, 0), (1, 0), (1, 1), (0, 1)],
    "◢": [(1, 0), (1, 1), (0, 1)],
    "◣": [(0, 0), (1, 1), (0, 1)],
    "◤": [(0, 0), (1, 0), (0, 1)],
    "◥": [(0, 0), (1, 0), (1, 1)],
}

# The colour of each pixel row of the big words, light at the top, deep below.
# A cell shows one light colour over a dark one, never two light ones, so the
# light steps fall between cells and the step into the deep colour inside one.
FIRE_ROWS = [14, 14, 14, 14, 12, 12, 12, 4, 4]
ICE_ROWS = [11, 11, 11, 11, 9, 9, 9, 1, 1]
GREEN_ROWS = [10, 10, 10, 10, 10, 2, 2, 2, 2]
VIOLET_ROWS = [13, 13, 13, 13, 13, 5, 5, 5, 5]
GOLD_ROWS = [14, 14, 14, 14, 14, 6, 6, 6, 6]


def big_word(canvas, word, col, row, colours, shadow=DARK):
    """A word from LETTERS on the five rows from `row`, a pixel apart, coloured
    row by row. Each letter casts a dark shadow a pixel down and to the right,
    on the column beside it and the row below it only, so that it never fills
    the letters' counters. Returns the word's width in columns."""
    p = Painter(5)
    x = col - 1
    for letter in word:
        glyph = LETTERS[letter]
        width, height = len(glyph[0]), len(glyph)
        for y, line in enumerate(glyph):
            for gx, mark in enumerate(line):
                if mark in MARKS and (gx + 1 == width or y + 1 == height):
                    p.polygon([(x + gx + 1 + u, y + 1 + v) for u, v in MARKS[mark]], shadow)
        for y, line in enumerate(glyph):
            for gx, mark in enumerate(line):
                if mark in MARKS:
                    p.polygon([(x + gx + u, y + v) for u, v in MARKS[mark]], colours[y])
        x += width + 1
    drawn = p.to_canvas()
    for r in range(1, 6):
        for c in range(1, 81):
            cell = drawn.get(c, r)
            if cell[0] != " " or cell[2] != 0:
                canvas.put(c, row + r - 1, cell)
    return x - col


def fade_bar(canvas, row, first, last, steps, both_ends=True):
    """A shaded rule from `first` to `last`, brightest in the middle."""
    span = last - first
    for c in range(first, last + 1):
        t = (c - first) / span if span else 1
        v = 1 - abs(2 * t - 1) if both_ends else t
        canvas.put(c, row, shade(steps, v))


def hint(canvas, text, fg=8, key=7):
    """The key hint on row 24 from column 3: keys light, words dark."""
    canvas.text(1, 24, "▐", 8)
    col = 3
    for word in text.split(" "):
        colour = 15 if word == "■" else key
        for i, ch in enumerate(word):
            canvas.put(col + i, 24, (ch, fg if ch in "-/" else colour, 0))
        col += len(word) + 1


def stars(canvas, rows, seed, density=0.05):
    rnd = Random(seed)
    for r in rows:
        for c in range(1, 81):
            v = rnd.next()
            if v < density * 0.15:
                canvas.put(c, r, ("*", 15, 0))
            elif v < density * 0.5:
                canvas.put(c, r, ("·", 7, 0))
            elif v < density:
                canvas.put(c, r, (".", 8, 0))


def panel(canvas, col, row, width, height, frame=1, light=9, title=None, title_fg=15, shadow=True):
    """A double frame with a lit top edge and a shaded bottom, the classic menu box."""
    canvas.box(col, row, width, height, frame, 0, "╔╗╚╝═║")
    for c in range(col + 1, col + width - 1):
        t = (c - col) / (width - 1)
        canvas.put(c, row, ("═", light if 0.2 < t < 0.8 else frame, 0))
    if shadow:
        for c in range(col + 1, col + width + 1):
            canvas.put(c, row + height, ("▀", 8, 0))
        for r in range(row + 1, row + height):
            canvas.put(col + width, r, ("█", 8, 0))
    if title:
        start = col + (width - len(title) - 2) // 2
        canvas.text(start, row, " " + title + " ", title_fg)


LOGO_ROWS = [15, 14, 14, 14, 14, 12, 12, 12, 12, 12, 4, 4, 4, 4]


def vesk_logo(canvas, col, row, scale_x=1):
    """VESK in thick letters seven rows tall, lit from above: white at the top
    edge, through yellow and light red into red, with a dark drop shadow."""
    mask = logo_mask("vesk", scale_x, 2, gap=1 if scale_x > 1 else 2)
    canvas.pixels(col, row, colour_word(mask, lambda y, x: LOGO_ROWS[y], 8))
    return len(mask[0])


def sunset(c, sky_row, horizon_row):
    """A striped sun sinking behind two ranges of hills, and its light on the sea
    below the horizon: drawn in half-block pixels over a shaded sky."""
    for r in range(sky_row, horizon_row + 1):
        for col in range(1, 81):
            height = (r - sky_row + 1) / (horizon_row - sky_row + 1)
            glow = height ** 1.4 * (1 - abs(col - 40.5) / 70)
            c.put(col, r, shade(DUSK, glow * 0.5))
    horizon_px = 2 * horizon_row - 1          # the first pixel row under the horizon
    cx, cy, radius = 40.0, 2 * horizon_row - 5, 11.0
    image = [[None] * 80 for _ in range(2 * 25)]
    for y in range(2 * (sky_row - 1), horizon_px):
        for x in range(80):
            dy = y - cy
            if math.hypot((x - cx) * 0.9, dy) < radius and not (dy > -2 and int(dy) % 3 == 2):
                image[y][x] = 15 if dy < -9 else 14 if dy < -4 else 12 if dy < 0 else 4
    for heights, colour, top_colour in ((ridge(Random(3), horizon_px, 4, 0.5), 5, 13),
                                       (ridge(Random(8), horizon_px, 2, 0.7), 0, 8)):
        for x in range(80):
            for y in range(heights[x], horizon_px):
                image[y][x] = top_colour if y == heights[x] else colour
    c.pixels(1, 1, image)
    for r in range(horizon_row + 1, 26):
        depth = (r - horizon_row) / (25 - horizon_row)
        for col in range(1, 81):
            wave = 0.5 + 0.5 * math.sin(col * 0.45 + r * 2.1) * math.sin(col * 0.13 - r)
            width = radius * (1.1 - depth * 0.5)
            if abs(col - 0.5 - cx) < width * (0.75 + 0.25 * math.sin(col * 1.3 + r)) and (col + 2 * r) % 5 != 0:
                c.put(col, r, ("▀", 14 if depth < 0.4 else 12, 1) if r % 2 else ("▄", 12 if depth < 0.5 else 4, 1))
            else:
                c.put(col, r, shade(SEA, 0.12 + 0.3 * wave * (1 - depth * 0.5)))


def intro():
    c = Canvas(25)
    stars(c, [1, 10, 11], 5, 0.06)
    width = len(logo_mask("vesk", 2, 2, gap=1)[0])
    left = (80 - width) // 2 + 1
    vesk_logo(c, left, 2, scale_x=2)
    sub = "m a g a z i n e"
    c.text(41 - len(sub) // 2, 10, sub, 7)
    issue = "issue x005"
    c.text(41 - len(issue) // 2, 11, issue, 12)
    sunset(c, 12, 19)
    credit = " the text-mode disk magazine "
    c.text(41 - len(credit) // 2, 25, credit, 11, 1)
    return c


SKYLINE = os.path.join(os.path.dirname(__file__), "skyline.pic")


def skyline(c, first_col, first_row):
    """The town at night, drawn a cell at a time in skyline.pic."""
    drawn = load(SKYLINE).canvas
    for row in range(1, drawn.rows + 1):
        for col in range(1, 82 - first_col):
            c.put(first_col + col - 1, first_row + row - 1, drawn.get(col, row))


MAIN_MENU_HEADER = os.path.join(os.path.dirname(__file__), "..", "..", "ui", "sections", "main_menu.h")


def main_menu_items():
    """The main menu's column and its items' labels and rows, from the reader's
    own table (MainMenu::kItems in ui/sections/main_menu.h)."""
    with open(MAIN_MENU_HEADER, encoding="utf-8") as f:
        text = f.read()
    column = int(re.search(r"kColumn = (\d+);", text).group(1))
    items = [(label, int(row)) for label, row in re.findall(r'\{"([^"]+)", \d+, (\d+), ', text)]
    return column, items


def main_menu():
    c = Canvas(24)
    stars(c, range(1, 24), 9, 0.03)
    c.text(4, 2, "t h e   t e x t - m o d e", 8)
    c.text(4, 3, "d i s k   m a g a z i n e", 7)
    fade_bar(c, 5, 3, 30, ICE)
    # the menu's box around its items, a rule above the exit item
    column, items = main_menu_items()
    first, exit_row = items[0][1], items[-1][1]
    rule = 24
    assert all(len(label) <= rule for label, _ in items), "a main-menu label is wider than the box"
    panel(c, column - 2, first - 2, rule + 4, exit_row - first + 5, title="m a i n  m e n u")
    c.fill(column - 1, first - 1, rule + 2, exit_row - first + 3, BLANK)
    c.text(column, exit_row - 1, "─" * rule, 8)
    # the logo and its name
    width = vesk_logo(c, 37, 1)
    fade_bar(c, 9, 34, 79, FIRE)
    c.text(37, 10, "m a g a z i n e", 7)
    c.text(65, 10, "issue", 8)
    c.text(71, 10, "x005", 12)
    skyline(c, 34, 11)
    fade_bar(c, 23, 34, 79, ICE, both_ends=False)
    hint(c, MENU_HINT)
    return c


def header(word, colours, steps, emblem):
    """The three section headers: a big word on rows 1 to 5 beside the magazine's
    name and the section's emblem; the viewer owns rows 6 to 22 and its bar lies
    on row 23."""
    c = Canvas(24)
    width = big_word(c, word, 2, 1, colours)
    right = width + 6
    c.text(right, 2, "vesk magazine", 7)
    c.text(right, 3, "issue x005", 8)
    fade_bar(c, 4, right, 72, steps, both_ends=False)
    for col in range(right, 73):
        c.put(col, 1, shade(steps, 0.25 * (col - right) / (73 - right)))
    paste(c, emblem(), 73, 80)
    frame_row(c, steps)
    hint(c, VIEWER_HINT)
    return c


def paste(c, drawn, first_col, last_col):
    """Columns first_col to last_col of a drawn picture over the same places of a screen."""
    for row in range(1, drawn.rows + 1):
        for col in range(first_col, last_col + 1):
            c.put(col, row, drawn.get(col, row))


# The sections' emblems, each placed shape by shape in the eight columns and
# ten pixel rows at the right of a header (x 72 to 80).
def quill():
    """The editorial's: a feather pen, its nib in the ink."""
    p = Painter(5)
    p.polygon([(79.5, 0.3), (77.5, 1.5), (75.5, 4), (74, 7), (73.6, 8.6), (75, 7.2), (77.5, 5), (79, 2.5)], WHITE)
    p.polygon([(79.5, 0.3), (78.6, 2.6), (77, 5), (75, 7.2), (77.5, 5), (79, 2.5)], SILVER)  # the shaded vane
    p.stroke([(79.2, 0.8), (73.8, 8.4)], 0.35, DARK)  # the shaft
    p.polygon([(73.2, 8.2), (74.6, 8.6), (73, 9.8)], YELLOW)  # the nib
    p.ellipse(73.5, 9.9, 1.6, 0.5, BLUE)  # the ink
    return p.to_canvas()


def star():
    """The feature's: a five-pointed star with a lit and a shaded half."""
    p = Painter(5)
    points = [(76.5, 0.2), (77.6, 3.4), (80.5, 3.6), (78.2, 5.6), (79.1, 9), (76.5, 7), (73.9, 9), (74.8, 5.6),
              (72.5, 3.6), (75.4, 3.4)]
    p.polygon(points, YELLOW)
    p.polygon([(76.5, 0.2), (77.6, 3.4), (80.5, 3.6), (78.2, 5.6), (79.1, 9), (76.5, 7)], BROWN)
    p.polygon([(76.5, 0.8), (75.7, 3.6), (76.5, 4.5)], WHITE)  # the glint
    return p.to_canvas()


def info_disc():
    """The about text's: an i on a green disc with a light rim."""
    p = Painter(5)
    p.ellipse(76.5, 5, 4, 4.6, GREEN)
    p.ellipse(76, 4.5, 3.2, 3.8, LIGHT_GREEN)
    p.ellipse(76.5, 5, 3.2, 3.8, GREEN)
    p.rect(76, 2, 1.2, 1.2, WHITE)
    p.polygon([(75.2, 4), (77.2, 4), (77.2, 7.6), (78, 7.6), (78, 8.4), (75.2, 8.4), (75.2, 7.6), (76, 7.6),
               (76, 4.8), (75.2, 4.8)], WHITE)
    return p.to_canvas()


def disk():
    """The article header's: the magazine's floppy with its shutter and label,
    its cut corner smoothed with a shade."""
    p = Painter(5)
    p.polygon([(2, 0), (12, 0), (14, 2), (14, 10), (2, 10)], BLUE)
    p.rect(2, 0, 1, 10, LIGHT_BLUE)       # the lit edge
    p.rect(5, 0, 6, 4, SILVER)            # the shutter
    p.rect(5, 0, 1, 4, WHITE)
    p.rect(8, 0, 2, 3, DARK)              # its window
    p.rect(4, 6, 8, 4, WHITE)             # the label
    p.rect(4, 6, 8, 1, LIGHT_RED)
    return p.to_canvas()


def frame_row(c, steps):
    """Row 23 around the viewer's bar: a rule that runs into it from both sides."""
    c.text(2, 23, "▐", 8)
    c.text(3, 23, "page", 7)
    for col in range(8, 37):
        c.put(col, 23, shade(steps, (col - 8) / 40))
    for col in range(73, 81):
        c.put(col, 23, shade(steps, (80 - col) / 16))


def article_header():
    c = Canvas(24)
    # the three labels, left of column 29; the values come from column 29 on
    for col in range(1, 27):
        c.put(col, 1, shade(ICE, 0.15 + 0.5 * col / 26))
        c.put(col, 5, shade(ICE, 0.15 + 0.5 * col / 26))
    for r, label in ((2, "Article"), (3, "Author"), (4, "Category")):
        for col in range(1, 27):
            c.put(col, r, shade(ICE, 0.1 + 0.15 * col / 26))
        c.text(17, r, label.ljust(9), 15 if r == 2 else 11, 1)
        c.put(26, r, ("▌", 9, 0))
        c.put(27, r, (":", 8, 0))
    paste(c, disk(), 1, 14)
    c.text(6, 5, "x005", 4, 7)
    for col in range(27, 81):
        t = (col - 27) / 53
        c.put(col, 1, shade(ICE, 0.6 * (1 - t)))
        c.put(col, 5, shade(ICE, 0.6 * (1 - t)))
    frame_row(c, ICE)
    hint(c, VIEWER_HINT)
    return c


def list_screen(word, colours, word_col, word_row):
    c = Canvas(24)
    big_word(c, word, word_col, word_row, colours)
    return c


def articles_list():
    c = list_screen("articles", FIRE_ROWS, 2, 1)
    c.text(54, 3, "read what the scene", 7)
    c.text(54, 4, "has to say", 7)
    fade_bar(c, 8, 1, 80, FIRE)
    # items at column 8, rows 12 to 20, thirty wide; exit at column 36, row 21
    panel(c, 6, 10, 41, 13, frame=4, light=12, title="a r t i c l e s", title_fg=14)
    c.fill(7, 11, 39, 11, BLANK)
    # a page of a disk magazine, in shades, to the right
    c.box(50, 10, 29, 13, 8, 0, "┌┐└┘─│")
    c.text(52, 11, "x005", 14)
    c.text(57, 11, "·" * 20, 8)
    for r in range(12, 21):
        rnd = Random(r * 13)
        length = rnd.randint(18, 24) if r not in (15, 20) else rnd.randint(8, 14)
        for col in range(52, 52 + length):
            c.put(col, r, ("▬" if rnd.next() < 0.8 else " ", 8 if r > 12 else 12, 0))
    for r in range(11, 22):
        c.put(76, r, shade(FIRE, 0.3 + 0.5 * (r - 11) / 10))
    hint(c, MENU_HINT)
    return c


def tutors_list():
    c = list_screen("tutors", ICE_ROWS, 12, 2)
    c.text(57, 3, "learn the craft", 7)
    c.text(57, 4, "one page at a time", 8)
    fade_bar(c, 7, 1, 80, ICE)
    # items at columns 18 and 41, rows 13 to 22; exit at column 53, row 23
    panel(c, 16, 11, 63, 13, frame=1, light=11, title="t u t o r s", title_fg=11, shadow=False)
    c.fill(17, 12, 61, 11, BLANK)
    c.fill(53, 23, 9, 1, BLANK)
    # a column of shaded steps on the left: the ladder of learning
    for r in range(9, 24):
        for col in range(2, 14):
            v = (col - 2) / 12 * 0.8 + ((r + col) % 3) * 0.05
            c.put(col, r, shade(ICE, v * (1 - (r - 9) / 22)))
    for i, label in enumerate(("code", "pixels", "sound", "words")):
        c.text(3, 11 + i * 3, label.center(10), 15, 1)
    hint(c, MENU_HINT)
    return c


def ansi_list():
    c = list_screen("ansi", GOLD_ROWS, 3, 1)
    c.text(30, 2, "a r t", 14)
    c.text(30, 3, "pictures in blocks", 7)
    c.text(30, 4, "and shades", 8)
    # items at column 50, rows 9 to 19, twenty wide, on light grey; exit at 57, row 20
    c.fill(48, 8, 24, 14, (" ", 0, 7))
    for col in range(48, 72):
        c.put(col, 7, ("▄", 7, 0))
        c.put(col, 22, ("▀", 7, 0))
    for r in range(8, 23):
        c.put(72, r, ("▐", 8, 0) if r < 22 else ("▀", 8, 0))
    c.text(51, 8, "p i c t u r e s", 8, 7)
    # a small picture: a colour wheel of blocks and shades
    for r in range(7, 17):
        for col in range(4, 42):
            dx, dy = (col - 22.5) / 2, (r - 11.5) * 1.0
            d = math.hypot(dx, dy)
            if d < 5:
                angle = (math.atan2(dy, dx) + math.pi) / (2 * math.pi)
                hue = [12, 14, 10, 11, 9, 13][int(angle * 6) % 6]
                c.put(col, r, ("▓" if d > 3.2 else "█", hue, hue - 8 if d > 3.2 else 0))
            elif d < 9:
                c.put(col, r, shade(GREY, (9 - d) / 4 * 0.6))
    c.text(3, 18, "while viewing the ansi press E to", 7)
    c.text(3, 19, "extract it", 7)
    c.text(14, 19, "■", 14)
    hint(c, MENU_HINT)
    return c


def fonts_menu():
    c = list_screen("fonts", GREEN_ROWS, 3, 1)
    c.text(41, 2, "seventeen faces", 7)
    c.text(41, 3, "for the screen", 8)
    fade_bar(c, 21, 4, 42, GREEN_STEPS)
    # items: column 49 rows 8 to 16, column 63 rows 8 to 15 and 17, 18
    c.box(46, 6, 31, 14, 2, 0, "╔╗╚╝═║")
    c.text(49, 6, " f o n t s ", 10)
    c.fill(47, 7, 29, 12, BLANK)
    # the characters a font must draw well, in a case
    specimen = ["ABCDEFGHIJKLM", "nopqrstuvwxyz", "0123456789 ?!", "░▒▓█▀▄▌▐■ ☺☻♥", "╔═╦╗ ┌─┬┐ ♪♫"]
    c.box(4, 9, 19, len(specimen) + 4, 8, 0, "┌┐└┘─│")
    for i, line in enumerate(specimen):
        c.text(7, 11 + i, line, 10 if i % 2 == 0 else 7)
    c.text(26, 11, "Aa", 15)
    c.text(26, 12, "Aa", 10)
    c.text(26, 13, "Aa", 2)
    c.text(26, 14, "Aa", 8)
    c.text(30, 12, "8x16", 8)
    c.text(30, 13, "pixels", 8)
    hint(c, MENU_HINT)
    return c


GREEN_STEPS = ramp(0, 2, 10, 15)


def music_menu():
    c = list_screen("music", VIOLET_ROWS, 16, 2)
    c.text(51, 3, "four channels", 8)
    c.text(51, 4, "thirty-one samples", 8)
    # items at column 17, rows 12 to 16 and 20; exit at column 37, row 22
    panel(c, 14, 10, 34, 14, frame=5, light=13, title="t r a c k s", title_fg=13, shadow=False)
    c.fill(15, 11, 32, 12, BLANK)
    c.text(17, 18, "─" * 18, 8)
    # an equaliser of shaded bars to the right
    heights = [4, 7, 9, 6, 8, 10, 7, 5, 8, 6, 4, 3]
    for i, h in enumerate(heights):
        col = 52 + i * 2
        for r in range(21 - h, 22):
            v = (21 - r) / 10
            c.put(col, r, shade(DUSK, 0.35 + v * 0.65))
        c.put(col, 20 - h, ("▄", 15, 0))
    c.text(52, 22, "▀" * 23, 5)
    c.text(5, 12, "♪", 13)
    c.text(8, 14, "♫", 5)
    c.text(4, 17, "♫", 13)
    c.text(9, 20, "♪", 5)
    hint(c, MENU_HINT)
    return c


SCREENS = [
    ("intro", "IntroScreen", intro, "the intro: the VESK logo over a sunset on the water"),
    ("main_menu", "MainMenuScreen", main_menu, "the main menu: its box on the left, the logo and a skyline on the right"),
    ("editorial_header", "EditorialHeaderScreen", lambda: header("editorial", FIRE_ROWS, FIRE, quill),
     "the editorial's header"),
    ("feature_header", "FeatureHeaderScreen", lambda: header("feature", ICE_ROWS, ICE, star), "the feature's header"),
    ("about_header", "AboutHeaderScreen", lambda: header("about", GREEN_ROWS, GREEN_STEPS, info_disc),
     "the about text's header"),
    ("article_header", "ArticleHeaderScreen", article_header, "the header of an article: its title, author and category"),
    ("articles_list", "ArticlesListScreen", articles_list, "the list of articles"),
    ("tutors_list", "TutorsListScreen", tutors_list, "the list of tutors, in two columns"),
    ("ansi_list", "AnsiListScreen", ansi_list, "the list of ANSI pictures"),
    ("fonts_menu", "FontsMenuScreen", fonts_menu, "the fonts menu"),
    ("music_menu", "MusicMenuScreen", music_menu, "the music menu"),
]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    for file, name, build, what in SCREENS:
        comment = f"{name}: {what}.\nGenerated by tools/art/screens.py; edit that, not this."
        with open(os.path.join(out, file + ".screen"), "w", encoding="utf-8") as f:
            f.write(build().screen_source(name, comment))


if __name__ == "__main__":
    main()
