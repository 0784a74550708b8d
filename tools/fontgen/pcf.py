"""Reads the glyphs of an X11 PCF bitmap font into 8x16 cells.

Returns (glyphs, table, height) like the PSF reader of tools/builtin_font:
glyphs a list of 16-byte cells, table a map from code point to glyph number.
Only fonts whose charset is ISO10646 or ISO8859-1 are taken, since then the
encoding is the Unicode code point.
"""
import gzip
import struct

PROPERTIES, ACCELERATORS, METRICS, BITMAPS, BDF_ENCODINGS = 1, 2, 4, 8, 32
BDF_ACCELERATORS = 256
COMPRESSED_METRICS = 0x100


class Table:
    def __init__(self, data, offset):
        self.data = data
        (self.format,) = struct.unpack_from('<I', data, offset)
        self.big = bool(self.format & 4)
        self.pos = offset + 4

    def take(self, code):
        fmt = ('>' if self.big else '<') + code
        values = struct.unpack_from(fmt, self.data, self.pos)
        self.pos += struct.calcsize(fmt)
        return values if len(values) > 1 else values[0]


def read_tables(data):
    assert data[:4] == b'\x01fcp', 'not a PCF font'
    (count,) = struct.unpack_from('<I', data, 4)
    tables = {}
    for i in range(count):
        kind, _, _, offset = struct.unpack_from('<4I', data, 8 + 16 * i)
        tables[kind] = offset
    return tables


def read_properties(data, offset):
    t = Table(data, offset)
    count = t.take('i')
    props = [t.take('iBi') for _ in range(count)]
    t.pos += (4 - count % 4) % 4
    size = t.take('i')
    strings = data[t.pos:t.pos + size]

    def text(at):
        return strings[at:strings.index(b'\0', at)].decode('latin-1')
    return {text(name): (text(value) if is_string else value) for name, is_string, value in props}


def read_metrics(data, offset):
    t = Table(data, offset)
    if t.format & COMPRESSED_METRICS:
        count = t.take('h')
        return [tuple(v - 0x80 for v in t.take('5B')) for _ in range(count)]
    count = t.take('i')
    return [t.take('6h')[:5] for _ in range(count)]


def read_bitmaps(data, offset):
    t = Table(data, offset)
    count = t.take('i')
    offsets = [t.take('i') for _ in range(count)]
    t.pos += 16
    return t, offsets


def read_encodings(data, offset):
    t = Table(data, offset)
    min2, max2, min1, max1, _ = t.take('5h')
    table = {}
    for byte1 in range(min1, max1 + 1):
        for byte2 in range(min2, max2 + 1):
            glyph = t.take('H')
            if glyph != 0xFFFF:
                table.setdefault(byte1 * 256 + byte2, glyph)
    return table


def font_ascent(data, tables):
    t = Table(data, tables.get(BDF_ACCELERATORS, tables[ACCELERATORS]))
    t.pos += 8
    return t.take('i')


def glyph_cell(bitmaps, offset, metric, ascent):
    """Puts one glyph's rows into a 16-row cell at its place on the baseline."""
    left, right, _, glyph_ascent, glyph_descent = metric
    pad = 1 << (bitmaps.format & 3)
    unit = 1 << ((bitmaps.format >> 4) & 3)
    row_bytes = ((right - left + 7) // 8 + pad - 1) // pad * pad
    msb_bits = bool(bitmaps.format & 8)
    cell = bytearray(16)
    for r in range(glyph_ascent + glyph_descent):
        start = bitmaps.pos + offset + r * row_bytes
        raw = bytearray(bitmaps.data[start:start + row_bytes])
        if unit > 1 and bitmaps.big != msb_bits:
            for u in range(0, len(raw), unit):
                raw[u:u + unit] = raw[u:u + unit][::-1]
        if not msb_bits:
            raw = bytearray(int('{:08b}'.format(b)[::-1], 2) for b in raw)
        bits = raw[0] << 8 | (raw[1] if len(raw) > 1 else 0)
        row = (bits >> 8 >> left) if left >= 0 else (bits << -left) >> 8
        y = ascent - glyph_ascent + r
        if 0 <= y < 16:
            cell[y] = row & 0xFF
    return bytes(cell)


def read_pcf(path):
    data = gzip.open(path).read() if path.endswith('.gz') else open(path, 'rb').read()
    tables = read_tables(data)
    props = read_properties(data, tables[PROPERTIES])
    registry = props.get('CHARSET_REGISTRY', '').upper()
    assert registry in ('ISO10646', 'ISO8859'), path + ': charset ' + registry
    if registry == 'ISO8859':
        assert props.get('CHARSET_ENCODING') == '1', path + ': not Latin-1'
    metrics = read_metrics(data, tables[METRICS])
    bitmaps, offsets = read_bitmaps(data, tables[BITMAPS])
    ascent = font_ascent(data, tables)
    glyphs = [glyph_cell(bitmaps, offsets[i], metrics[i], ascent) for i in range(len(offsets))]
    return glyphs, read_encodings(data, tables[BDF_ENCODINGS]), 16
