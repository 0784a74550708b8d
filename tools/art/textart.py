"""Text-mode art on an 80-column canvas of cells: characters of code page 437
(held as Unicode), a foreground 0-15 and a background 0-7. It writes the
.screen sources of the built-in screens and .ans pictures with a SAUCE record.
Deterministic: every random choice comes from a seeded generator."""

import math

WIDTH = 80
BLANK = (" ", 7, 0)

# What the bytes 01h to 1Fh and 7Fh show on a PC screen; the rest is Python's cp437.
GLYPHS = dict(zip("☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂", list(range(1, 32)) + [0x7F]))
STEERING = {0x09, 0x0A, 0x0D, 0x1A, 0x1B}  # bytes an ANSI reader acts on


def cp437(ch):
    """The code page 437 byte of a character."""
    return GLYPHS[ch] if ch in GLYPHS else ch.encode("cp437")[0]

# Shade ramps from dark to light: each step a (character, foreground, background).
def ramp(*segments):
    """A ramp through colours: ramp(0, 1, 9, 15) shades black to blue, blue to
    light blue, light blue to white with the three shade characters between."""
    steps = [(" ", 0, segments[0] if segments[0] < 8 else 0)]
    back = 0
    for low, high in zip(segments, segments[1:]):
        back = low if low < 8 else back  # a light colour shades over the last dark one
        for ch in "░▒▓":
            steps.append((ch, high, back))
        steps.append(("█", high, 0))
    return steps


FIRE = ramp(0, 4, 12, 14, 15)
ICE = ramp(0, 1, 9, 11, 15)
GREY = ramp(0, 8, 7, 15)
SEA = ramp(0, 1, 3, 11)
DUSK = ramp(0, 5, 13, 12, 14)
GREEN = ramp(0, 2, 10, 14)
EMBER = ramp(0, 4, 12, 14)


def shade(steps, value):
    """The step of a ramp for a value from 0 to 1."""
    value = min(max(value, 0.0), 1.0)
    return steps[min(len(steps) - 1, int(value * (len(steps) - 1) + 0.5))]


def ridge(rnd, base, spread, roughness, smooth=2):
    """The top pixel row of a mountain ridge in each column: up to `spread`
    rows above `base`, a random walk averaged over `smooth` columns each side."""
    h, raw = 0.5, []
    for _ in range(WIDTH):
        h = min(max(h + (rnd.next() - 0.5) * roughness, 0.0), 1.0)
        raw.append(h)
    out = []
    for x in range(WIDTH):
        window = raw[max(0, x - smooth):x + smooth + 1]
        out.append(base - int(spread * sum(window) / len(window)))
    return out


class Canvas:
    def __init__(self, rows, fill=BLANK):
        self.rows = rows
        self.cells = [[fill] * WIDTH for _ in range(rows)]

    # Positions are 1-based, column before row, as the program counts them.
    def put(self, col, row, cell):
        cp437(cell[0])  # every character must be one of code page 437
        if 1 <= col <= WIDTH and 1 <= row <= self.rows:
            self.cells[row - 1][col - 1] = cell

    def get(self, col, row):
        return self.cells[row - 1][col - 1]

    def text(self, col, row, s, fg=7, bg=0):
        for i, ch in enumerate(s):
            self.put(col + i, row, (ch, fg, bg))

    def fill(self, col, row, width, height, cell):
        for r in range(row, row + height):
            for c in range(col, col + width):
                self.put(c, r, cell)

    def box(self, col, row, width, height, fg=8, bg=0, style="┌┐└┘─│"):
        tl, tr, bl, br, h, v = style
        for c in range(col + 1, col + width - 1):
            self.put(c, row, (h, fg, bg))
            self.put(c, row + height - 1, (h, fg, bg))
        for r in range(row + 1, row + height - 1):
            self.put(col, r, (v, fg, bg))
            self.put(col + width - 1, r, (v, fg, bg))
        self.put(col, row, (tl, fg, bg))
        self.put(col + width - 1, row, (tr, fg, bg))
        self.put(col, row + height - 1, (bl, fg, bg))
        self.put(col + width - 1, row + height - 1, (br, fg, bg))

    def pixels(self, col, row, image):
        """Draws a picture of colour pixels (None: leave the cell's half) with
        half blocks, two pixel rows a cell. Backgrounds are dark (0-7), so a
        light lower half takes the lower block instead."""
        for y in range(0, len(image), 2):
            top_row = image[y]
            bottom_row = image[y + 1] if y + 1 < len(image) else [None] * len(top_row)
            for x, (top, bottom) in enumerate(zip(top_row, bottom_row)):
                if top is None and bottom is None:
                    continue
                c, r = col + x, row + y // 2
                if not (1 <= c <= WIDTH and 1 <= r <= self.rows):
                    continue
                old = self.get(c, r)
                if top is None:
                    top = half_of(old, upper=True)
                if bottom is None:
                    bottom = half_of(old, upper=False)
                self.put(c, r, half_cell(top, bottom))

    def screen_source(self, name, comment):
        lines = [f"# {line}" for line in comment.splitlines()]
        lines.append(f"screen {name} 80x{self.rows}")
        lines.append("chars")
        lines += ["".join(c[0] for c in row).rstrip() for row in self.cells]
        lines.append("foreground")
        lines += ["".join("%X" % c[1] for c in row) for row in self.cells]
        lines.append("background")
        lines += ["".join("%X" % c[2] for c in row) for row in self.cells]
        return "\n".join(lines) + "\n"

    def ansi(self, title, author, group="VESK"):
        """The picture as ANSI: one SGR sequence at each change of colour, each
        row a full 80 cells that wraps by itself, then 1Ah and SAUCE 00."""
        out = bytearray(b"\x1b[0m")
        fg, bg = 7, 0
        for row in self.cells:
            for ch, f, b in row:
                if (f, b) != (fg, bg):
                    out += sgr(f, b)
                    fg, bg = f, b
                byte = cp437(ch)
                assert byte not in STEERING, "a picture cannot hold " + ch
                out.append(byte)
        out += b"\x1b[0m\x1a" + sauce(title, author, group, len(out), self.rows)
        return bytes(out)


def half_of(cell, upper):
    """The colour that one half of a cell shows most, to keep when a picture
    covers only the other half."""
    ch, fg, bg = cell
    if ch == "▀":
        return fg if upper else bg
    if ch == "▄":
        return bg if upper else fg
    return fg if ch in "▓█" else bg


def half_cell(top, bottom):
    if top == bottom:
        return ("█", top, 0) if top >= 8 else (" ", 7, top)
    if bottom < 8:
        return ("▀", top, bottom)
    if top < 8:
        return ("▄", bottom, top)
    # Both light: one half takes its dark counterpart where that is near in hue.
    if bottom in (9, 10, 11, 12, 13):
        return ("▀", top, bottom - 8)
    if top in (9, 10, 11, 12, 13):
        return ("▄", bottom, top - 8)
    return ("█", top, 0)


ANSI_OF_VGA = [0, 4, 2, 6, 1, 5, 3, 7]


def sgr(fg, bg):
    return ("\x1b[0;%s3%d;4%dm" % ("1;" if fg >= 8 else "", ANSI_OF_VGA[fg & 7], ANSI_OF_VGA[bg])).encode()


def sauce(title, author, group, size, rows):
    def field(s, n):
        return s.encode("cp437")[:n].ljust(n, b" ")
    record = b"SAUCE00" + field(title, 35) + field(author, 20) + field(group, 20)
    record += b"20261222" + size.to_bytes(4, "little")
    record += bytes([1, 1])                                     # character, ANSI
    record += (80).to_bytes(2, "little") + rows.to_bytes(2, "little")
    record += bytes(4) + bytes([0, 0])                          # TInfo3/4, no comments, flags
    record += b"IBM VGA".ljust(22, b"\0")
    assert len(record) == 128
    return record


class Random:
    """A small linear congruential generator, so the art is the same on every run."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x7FFFFFFF

    def randint(self, low, high):
        return low + int(self.next() * (high - low + 1)) % (high - low + 1)


# The magazine's logo letters: thick strokes, eight pixels by seven.
LOGO_FONT = {
    "v": ["##    ##", "##    ##", "##    ##", " ##  ## ", " ##  ## ", "  ####  ", "   ##   "],
    "e": ["########", "##      ", "##      ", "######  ", "##      ", "##      ", "########"],
    "s": [" #######", "##      ", "##      ", " ###### ", "      ##", "      ##", "####### "],
    "k": ["##   ## ", "##  ##  ", "## ##   ", "####    ", "## ##   ", "##  ##  ", "##   ## "],
}


def logo_mask(word, scale_x, scale_y, gap=2):
    """The logo word as rows of booleans, each font pixel scale_x by scale_y."""
    rows = []
    for y in range(7):
        line = []
        for i, ch in enumerate(word):
            line += [g == "#" for g in LOGO_FONT[ch][y] for _ in range(scale_x)]
            if i < len(word) - 1:
                line += [False] * (gap * scale_x)
        rows += [line] * scale_y
    return rows


def colour_word(mask, colour_of_row, shadow=None):
    """Colours a word mask row by row, with an optional shadow one pixel right and down."""
    h, w = len(mask), len(mask[0])
    pad = 1 if shadow is not None else 0
    image = [[None] * (w + pad) for _ in range(h + pad)]
    if shadow is not None:
        for y in range(h):
            for x in range(w):
                if mask[y][x]:
                    image[y + 1][x + 1] = shadow
    for y in range(h):
        for x in range(w):
            if mask[y][x]:
                image[y][x] = colour_of_row(y, x)
    return image
