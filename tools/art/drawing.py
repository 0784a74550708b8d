"""Pictures drawn a cell at a time: a .pic file is the artist's own grid, one
key a cell, and a table of what each key draws (a character of code page 437,
a foreground 0-F, a background 0-7). Nothing is filled or computed: the grid
is the picture. The format, line by line:

    # a comment
    title Green Valley          the SAUCE record's fields
    artist Mothwing
    group Sixteen Shades
    rows 48                     the grid's height; a row may be shorter than 80
    key ~ ▒ 1 0                 key, character (or "space"), foreground, background
    grid                        then the rows, each cell a key; a space is blank
    text 70 48 8 0 mothwing     column, row, colours, then the words (the signature)
"""

import os

from textart import BLANK, WIDTH, Canvas

BLANK_KEY = " "


class DrawingError(ValueError):
    pass


class Drawing:
    def __init__(self, fields, canvas):
        self.fields = fields
        self.canvas = canvas

    def __getattr__(self, name):
        try:
            return self.fields[name]
        except KeyError:
            raise AttributeError(name) from None


def parse(text, where="drawing"):
    fields, keys, grid, texts = {}, {BLANK_KEY: BLANK}, None, []
    for number, line in enumerate(text.splitlines(), 1):
        def fail(message):
            raise DrawingError(f"{where}:{number}: {message}")
        if grid is not None and not line.startswith("text "):
            if line.startswith("#"):
                continue
            grid.append((number, line))
            continue
        if not line.strip() or line.startswith("#"):
            continue
        word, _, rest = line.partition(" ")
        if word in ("title", "artist", "group"):
            fields[word] = rest.strip()
        elif word == "rows":
            fields["rows"] = int(rest)
        elif word == "key":
            parts = rest.split(" ")
            if len(parts) != 4 or len(parts[0]) != 1 or parts[0] in keys:
                fail("a key is one new character, then a character, a foreground and a background")
            glyph = " " if parts[1] == "space" else parts[1]
            fg, bg = int(parts[2], 16), int(parts[3], 16)
            if len(glyph) != 1 or not 0 <= fg < 16 or not 0 <= bg < 8:
                fail("a key draws one character, foreground 0-F on background 0-7")
            keys[parts[0]] = (glyph, fg, bg)
        elif word == "grid":
            grid = []
        elif word == "text":
            col, row, fg, bg, words = (rest.split(" ", 4) + [""] * 5)[:5]
            texts.append((int(col), int(row), int(fg, 16), int(bg, 16), words))
        else:
            fail(f"unknown line {word}")
    if grid is None or "rows" not in fields:
        raise DrawingError(f"{where}: a drawing needs its rows and its grid")
    while grid and not grid[-1][1].strip():
        grid.pop()
    if len(grid) > fields["rows"]:
        raise DrawingError(f"{where}: the grid has {len(grid)} rows, not {fields['rows']}")
    canvas = Canvas(fields["rows"])
    for row, (number, line) in enumerate(grid, 1):
        if len(line) > WIDTH:
            raise DrawingError(f"{where}:{number}: the row is {len(line)} cells wide")
        for col, key in enumerate(line, 1):
            if key not in keys:
                raise DrawingError(f"{where}:{number}: column {col} has the key {key!r}, which draws nothing")
            canvas.put(col, row, keys[key])
    for col, row, fg, bg, words in texts:
        canvas.text(col, row, words, fg, bg)
    return Drawing(fields, canvas)


def load(path):
    with open(path, encoding="utf-8") as f:
        return parse(f.read(), os.path.basename(path))
