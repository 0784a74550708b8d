#!/usr/bin/env python3
"""Measures vesk-pack on real ANSI art against ansilove, the scene's renderer.

Takes an archive of art packs (a work tree, or a git directory read with
git ls-tree / git show) and picks its 80-column ANSi files (SAUCE says so),
evenly spread over the archive. For each one it builds a one-picture vesk.dat
with vesk-pack and extracts the cells (.bin) and the picture (.png, --ice where
SAUCE says iCE and vesk-pack knows the option), and renders the file with
`ansilove -c 80 -b 9` (`-i` for iCE). It counts, cell by cell:
- the importer: our cells drawn with ansilove's own glyphs and colours (read
  from a calibration picture ansilove renders first) against ansilove's PNG,
  so only the reading of the file counts, not the font;
- the PNG: our extracted picture against ansilove's, pixel for pixel.
A row one picture has and the other lacks counts as blank (black). Files that
vesk-pack refuses are listed with its message. Nothing is kept but the report.
Run: python3 tools/measure/artpacks.py ARCHIVE [--count 300] [--vesk-pack build/vesk-pack]
"""
import argparse
import multiprocessing
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
FONTS = os.path.join(ROOT, 'issue', 'x005', 'fonts')
CELL_W, CELL_H = 9, 16
# The 16 text colours as the VGA shows them (8-bit), and so as ansilove draws them.
VGA = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170), (170, 85, 0),
       (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85), (85, 255, 255), (255, 85, 85),
       (255, 85, 255), (255, 255, 85), (255, 255, 255)]
OTHER = 16  # a colour that is none of the 16
COLOUR_ID = {rgb: i for i, rgb in enumerate(VGA)}
CANNOT_STAND = (0x09, 0x0A, 0x0D, 0x1A, 0x1B)  # bytes that steer the cursor in ANSI


# --- PNG reading: rows of colour numbers (0-15, OTHER), one byte a pixel ---

def read_png(path):
    data = open(path, 'rb').read()
    pos, idat, palette = 8, [], []
    while pos < len(data):
        (length,), kind = struct.unpack('>I', data[pos:pos + 4]), data[pos + 4:pos + 8]
        chunk = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            width, height, depth, colour_type, _, _, interlace = struct.unpack('>IIBBBBB', chunk)
        elif kind == b'PLTE':
            palette = [tuple(chunk[i:i + 3]) for i in range(0, len(chunk), 3)]
        elif kind == b'IDAT':
            idat.append(chunk)
    assert interlace == 0, path
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour_type]
    bits = depth * channels
    stride = (width * bits + 7) // 8
    unit = max(1, bits // 8)
    raw = zlib.decompress(b''.join(idat))
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        row = unfilter(line[0], bytearray(line[1:]), previous, unit)
        rows.append(colour_ids(row, width, depth, colour_type, palette))
        previous = row
    return rows


def unfilter(kind, row, up, unit):
    if kind == 1:
        for i in range(unit, len(row)):
            row[i] = (row[i] + row[i - unit]) & 0xFF
    elif kind == 2:
        row = bytearray((a + b) & 0xFF for a, b in zip(row, up))
    elif kind == 3:
        for i in range(len(row)):
            left = row[i - unit] if i >= unit else 0
            row[i] = (row[i] + ((left + up[i]) >> 1)) & 0xFF
    elif kind == 4:
        for i in range(len(row)):
            a = row[i - unit] if i >= unit else 0
            b, c = up[i], up[i - unit] if i >= unit else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
    return row


def colour_ids(row, width, depth, colour_type, palette):
    if colour_type == 3:
        table = bytes(COLOUR_ID.get(palette[i], OTHER) if i < len(palette) else OTHER for i in range(256))
        if depth < 8:
            row = b''.join(map(unpacking(depth).__getitem__, row))[:width]
        return bytes(row).translate(table)
    step = 3 if colour_type == 2 else 4
    assert colour_type in (2, 6) and depth == 8
    return bytes(COLOUR_ID.get(tuple(row[i:i + 3]), OTHER) for i in range(0, width * step, step))


def unpacking(depth, known={}):
    """For each byte, its pixels of `depth` bits as one byte each."""
    if depth not in known:
        per, mask = 8 // depth, (1 << depth) - 1
        known[depth] = [bytes((b >> (8 - depth * (k + 1))) & mask for k in range(per)) for b in range(256)]
    return known[depth]


def cell_rows(picture, rows):
    """The picture's rows padded with black rows (or cut) to `rows` cell rows."""
    blank = bytes(80 * CELL_W)
    return [picture[y] if y < len(picture) else blank for y in range(rows * CELL_H)]


def differing_cells(a, b, rows):
    """The (row, column) of every cell whose pixels differ."""
    a, b = cell_rows(a, rows), cell_rows(b, rows)
    found = []
    for r in range(rows):
        if a[r * CELL_H:(r + 1) * CELL_H] == b[r * CELL_H:(r + 1) * CELL_H]:
            continue
        for c in range(80):
            x = c * CELL_W
            if any(a[r * CELL_H + y][x:x + CELL_W] != b[r * CELL_H + y][x:x + CELL_W] for y in range(CELL_H)):
                found.append((r, c))
    return found


def in_24_bit(picture, r, c):
    """Whether ansilove drew the cell in a colour none of the 16 is (PabloDraw's 24-bit ESC[...t)."""
    return any(OTHER in row[c * CELL_W:(c + 1) * CELL_W] for row in picture[r * CELL_H:(r + 1) * CELL_H])


# --- SAUCE ---

def sauce(data):
    """(width, iCE) from the SAUCE record of an ANSi file, or None."""
    if len(data) < 128 or data[-128:-121] != b'SAUCE00':
        return None
    record = data[-128:]
    if record[94] != 1 or record[95] != 1:
        return None
    return record[96] | record[97] << 8, bool(record[105] & 1)


# --- the archive ---

def archive_files(path):
    """(name, reader) of every .ans file in a work tree or a git directory."""
    if os.path.isdir(os.path.join(path, 'objects')) or path.endswith('.git'):
        listing = subprocess.run(['git', '--git-dir', path, 'ls-tree', '-r', '-z', 'HEAD'],
                                 capture_output=True, check=True).stdout.decode('utf-8', 'replace')
        found = []
        for entry in filter(None, listing.split('\0')):
            meta, name = entry.split('\t', 1)
            if name.lower().endswith('.ans') and meta.split()[1] == 'blob':
                found.append((name, ('git', path, meta.split()[2])))
        return found
    found = []
    for top, _, files in os.walk(path):
        for f in files:
            if f.lower().endswith('.ans'):
                full = os.path.join(top, f)
                found.append((os.path.relpath(full, path), ('file', full)))
    return sorted(found)


def read(source):
    if source[0] == 'git':
        return subprocess.run(['git', '--git-dir', source[1], 'cat-file', 'blob', source[2]],
                              capture_output=True, check=True).stdout
    return open(source[1], 'rb').read()


# --- one file ---

MANIFEST = '[[article]]\ntitle = "x"\nauthor = "x"\ncategory = "x"\nkind = "ANS"\nsource = "art.ans"\n'


def manifest_fonts():
    names = sorted(f for f in os.listdir(FONTS) if f.endswith('.psf'))[:17]
    return ''.join('[[font]]\nname = "F%d"\nsource = "%s"\n' % (k, os.path.join(FONTS, n))
                   for k, n in enumerate(names))


def glyph_masks(work):
    """ansilove's 9x16 glyphs, read from a picture of every character white on black."""
    codes = [c for c in range(256) if c not in CANNOT_STAND]
    art = b'\x1b[0;1;37m' + bytes(codes)
    path = os.path.join(work, 'glyphs.ans')
    open(path, 'wb').write(art)
    subprocess.run(['ansilove', '-c', '80', '-b', '9', path, '-o', path + '.png'], capture_output=True, check=True)
    picture = read_png(path + '.png')
    masks = {}
    for i, code in enumerate(codes):
        r, c = divmod(i, 80)
        masks[code] = [bytes(1 if p == 15 else 0 for p in picture[r * CELL_H + y][c * CELL_W:(c + 1) * CELL_W])
                       for y in range(CELL_H)]
    return masks


def draw_cells(cells, masks, ice):
    """Our cells as ansilove would draw them: its glyphs, bit 7 a bright background under iCE."""
    picture = []
    memo = {}
    for r in range(len(cells) // 160):
        band = [bytearray() for _ in range(CELL_H)]
        for c in range(80):
            char, attr = cells[r * 160 + c * 2], cells[r * 160 + c * 2 + 1]
            key = (char, attr)
            if key not in memo:
                fg, bg = attr & 15, (attr >> 4) & (15 if ice else 7)
                mask = masks.get(char, [bytes(CELL_W)] * CELL_H)
                memo[key] = [bytes(fg if m else bg for m in row) for row in mask]
            for y in range(CELL_H):
                band[y] += memo[key][y]
        picture += [bytes(b) for b in band]
    return picture


def measure(job):
    name, source, vesk_pack, has_ice, masks, fonts = job
    work = tempfile.mkdtemp(prefix='artpacks-')
    try:
        data = read(source)
        width, ice = sauce(data)
        art = os.path.join(work, 'art.ans')
        open(art, 'wb').write(data)
        open(os.path.join(work, 'm.toml'), 'w').write(MANIFEST + fonts)
        dat = os.path.join(work, 'v.dat')
        # The fonts are the sample issue's, outside the picture's folder.
        built = subprocess.run([vesk_pack, 'build', os.path.join(work, 'm.toml'), '-o', dat, '--allow-outside'],
                               capture_output=True)
        if built.returncode != 0:
            return {'name': name, 'refused': built.stderr.decode('utf-8', 'replace').strip()}
        subprocess.run([vesk_pack, 'extract', dat, '1', '-o', os.path.join(work, 'c.bin')], check=True)
        png = [vesk_pack, 'extract', dat, '1', '-o', os.path.join(work, 'ours.png')]
        subprocess.run(png + (['--ice'] if ice and has_ice else []), check=True, capture_output=True)
        theirs = os.path.join(work, 'theirs.png')
        subprocess.run(['ansilove', '-c', '80', '-b', '9'] + (['-i'] if ice else []) + [art, '-o', theirs],
                       check=True, capture_output=True)
        reference = read_png(theirs)
        cells = open(os.path.join(work, 'c.bin'), 'rb').read()
        rows = max(len(cells) // 160, len(reference) // CELL_H)
        importer = differing_cells(draw_cells(cells, masks, ice), reference, rows)
        picture = differing_cells(read_png(os.path.join(work, 'ours.png')), reference, rows)
        wrong_cells = set(importer)
        cell = lambda r, c: (cells[r * 160 + c * 2], cells[r * 160 + c * 2 + 1]) if r * 160 < len(cells) else (32, 7)
        png_only = [cell(r, c) for r, c in picture if (r, c) not in wrong_cells]
        body = data[:data.find(b'\x1a')] if b'\x1a' in data else data
        return {'name': name, 'ice': ice, 'rows': len(cells) // 160, 'cells': rows * 80,
                'importer': len(importer), 'png': len(picture),
                'importer_24_bit': sum(in_24_bit(reference, r, c) for r, c in importer),
                'png_24_bit': sum(in_24_bit(reference, r, c) for r, c in picture),
                'png_blink': sum(1 for _, a in png_only if ice and a & 0x80),
                'png_glyphs': [ch for ch, a in png_only if not (ice and a & 0x80)],
                'ansilove_rows': len(reference) // CELL_H,
                'tab': b'\t' in body}
    except (subprocess.CalledProcessError, OSError, AssertionError) as e:
        return {'name': name, 'failed': str(e)}
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('archive')
    parser.add_argument('--count', type=int, default=300)
    parser.add_argument('--vesk-pack', default=os.path.join(ROOT, 'build', 'vesk-pack'))
    parser.add_argument('--jobs', type=int, default=6)
    parser.add_argument('--worst', type=int, default=10, help='list the files that agree least')
    args = parser.parse_args()
    if not shutil.which('ansilove'):
        sys.exit('artpacks.py: ansilove is not installed (Debian package ansilove)')
    vesk_pack = os.path.abspath(args.vesk_pack)
    helped = subprocess.run([vesk_pack, 'extract', '--help'], capture_output=True, text=True).stdout
    has_ice = '--ice' in helped

    candidates = []
    for name, source in archive_files(args.archive):
        data = read(source)
        s = sauce(data)
        if s and s[0] == 80:
            candidates.append((name, source))
    step = max(1, len(candidates) // args.count)
    chosen = candidates[::step][:args.count]
    work = tempfile.mkdtemp(prefix='artpacks-')
    try:
        masks = glyph_masks(work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    fonts = manifest_fonts()
    with multiprocessing.Pool(args.jobs) as pool:
        results = pool.map(measure, [(n, s, vesk_pack, has_ice, masks, fonts) for n, s in chosen])

    measured = [r for r in results if 'importer' in r]
    refused = [r for r in results if 'refused' in r]
    failed = [r for r in results if 'failed' in r]

    cells = sum(r['cells'] for r in measured)

    def share(wrong):
        return 100.0 * (cells - wrong) / max(1, cells)

    print('archive: %s; %d ANSi files of 80 columns, %d measured (%d with iCE), %d refused, %d not measured'
          % (args.archive, len(candidates), len(measured), sum(r['ice'] for r in measured), len(refused), len(failed)))
    print('extract --ice: %s' % ('used where SAUCE says iCE' if has_ice else 'not known to this vesk-pack'))
    for key, label in (('importer', 'importer'), ('png', 'PNG')):
        wrong = sum(r[key] for r in measured)
        ansilove = sum(r[key + '_24_bit'] for r in measured)
        tab = sum(r[key] - r[key + '_24_bit'] for r in measured if r['tab'])
        print('%-8s %d of %d cells agree: %.2f%%; %.2f%% counting as agreeing the %d cells ansilove draws in '
              '24-bit colour (the VGA shows 16), %.2f%% also those of the %d files with a TAB (ansilove '
              'moves 8 columns on, past the end of the row, and drops the rest of the line; DOS goes to the '
              'next multiple of 8 and wraps)' % (
                  label, cells - wrong, cells, share(wrong), share(wrong - ansilove), ansilove,
                  share(wrong - ansilove - tab), sum(r['tab'] for r in measured)))
    print('PNG cells the importer has right: %d differ by blink shown for iCE backgrounds, %d by glyph shape'
          % (sum(r['png_blink'] for r in measured), sum(len(r['png_glyphs']) for r in measured)))
    glyphs = {}
    for r in measured:
        for ch in r['png_glyphs']:
            glyphs[ch] = glyphs.get(ch, 0) + 1
    print('glyphs drawn otherwise than ansilove\'s font, most cells first: ' + ', '.join(
        '%02Xh %d' % (ch, n) for ch, n in sorted(glyphs.items(), key=lambda kv: -kv[1])[:16]))
    print('height differs from ansilove in %d files' % sum(r['rows'] != r['ansilove_rows'] for r in measured))
    for r in refused:
        print('refused: %s: %s' % (r['name'], r['refused']))
    for r in failed:
        print('not measured: %s: %s' % (r['name'], r['failed']))
    # Least agreeing first, not counting the cells that are ansilove's 24-bit colours.
    worst = sorted(measured, key=lambda r: -(r['importer'] - r['importer_24_bit']) / max(1, r['cells']))[:args.worst]
    for r in worst:
        print('least agreeing: %s: importer %.1f%% (%.1f%% without 24-bit cells), PNG %.1f%%, %d rows (ansilove %d)%s%s%s' % (
            r['name'], 100.0 - 100.0 * r['importer'] / r['cells'],
            100.0 - 100.0 * (r['importer'] - r['importer_24_bit']) / r['cells'], 100.0 - 100.0 * r['png'] / r['cells'],
            r['rows'], r['ansilove_rows'], ', iCE' if r['ice'] else '',
            ', 24-bit colour' if r['importer_24_bit'] else '', ', TAB' if r['tab'] else ''))


if __name__ == '__main__':
    main()
