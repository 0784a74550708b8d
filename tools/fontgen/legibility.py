"""Measures of a font's letters that say whether it reads like the built-in set.

A glyph is 16 rows of 8 dots, bit 7 the leftmost. The measures:
- `ink_rows`: the first and last row with a dot, to compare baselines and
  cap heights;
- `shape`: the glyph's ink strokes (8-connected) and its counters, the
  enclosed white areas (4-connected) of three dots or more, as small as the
  built-in e's eye (smaller ones are ink traps of a bold design), the pair that tells
  an 8 from a B or a 1 from a ! whatever the stroke width;
- `stems`: the separate runs of dots on the rows between the x-height and
  the baseline, which tells m from n and W from U;
- `difference`: the dots by which two glyphs differ.
"""

PRINTABLE = range(0x21, 0x7F)

# Glyphs whose shape classic faces draw in more than one way: a dotted or a
# slashed zero, an open or a closed four, a single- or double-storey g, a Q
# whose tail cuts its bowl.
OTHER_SHAPES = {'0': {(1, 1), (2, 1), (1, 2)}, '4': {(1, 0), (1, 1)}, 'g': {(1, 1), (1, 2)}, 'Q': {(1, 1), (1, 2)}}

EIGHT = [(dx, dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1) if dx or dy]
FOUR = [(1, 0), (-1, 0), (0, 1), (0, -1)]


def glyph(font, code):
    return font[16 * code:16 * code + 16]


def dots(g):
    return {(x, y) for y in range(16) for x in range(8) if g[y] >> (7 - x) & 1}


def ink_rows(g):
    rows = [y for y in range(16) if g[y]]
    return (rows[0], rows[-1]) if rows else None


def regions(cells, neighbours):
    """The connected regions of a set of dots, as their sizes."""
    cells, sizes = set(cells), []
    while cells:
        todo, size = [cells.pop()], 0
        while todo:
            x, y = todo.pop()
            size += 1
            for dx, dy in neighbours:
                near = (x + dx, y + dy)
                if near in cells:
                    cells.remove(near)
                    todo.append(near)
        sizes.append(size)
    return sizes


def shape(g):
    """(strokes, counters): the white outside the cell is one region, the rest
    are counters."""
    ink = dots(g)
    white = {(x, y) for y in range(-1, 17) for x in range(-1, 9)} - ink
    counters = [size for size in regions(white, FOUR) if size >= 3]
    return len(regions(ink, EIGHT)), len(counters) - 1


def runs(row):
    """The separate runs of dots on a row."""
    return (bin(row ^ (row >> 1)).count('1') + (row & 1)) // 2


def stems(g, rows=range(6, 12)):
    """The most runs a row between the x-height and the baseline shows."""
    return max(runs(g[y]) for y in rows)


def difference(a, b):
    return sum(bin(x ^ y).count('1') for x, y in zip(a, b))
