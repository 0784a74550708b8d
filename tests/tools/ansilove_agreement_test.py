"""The ANSI fixtures of tests/fixtures/ansi lay out as ansilove, the scene's
renderer, draws them: vesk-pack's cells drawn with ansilove's own glyphs equal
ansilove's picture cell for cell, as tall. The comparison is the one
tools/measure/artpacks.py makes on whole art pack archives.
Run: ansilove_agreement_test.py VESK_PACK (exit 77, skipped, without ansilove)."""
import os
import shutil
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
sys.path.insert(0, os.path.join(ROOT, 'tools', 'measure'))
import artpacks  # noqa: E402

FIXTURES = os.path.join(ROOT, 'tests', 'fixtures', 'ansi')


def main():
    if not shutil.which('ansilove'):
        print('ansilove is not installed (Debian package ansilove)')
        return 77
    vesk_pack = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix='ansilove-agreement-')
    try:
        masks = artpacks.glyph_masks(work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    fonts = artpacks.manifest_fonts()
    faults = 0
    for name in sorted(os.listdir(FIXTURES)):
        if not name.endswith('.ans'):
            continue
        r = artpacks.measure((name, ('file', os.path.join(FIXTURES, name)), vesk_pack, True, masks, fonts))
        if 'importer' not in r:
            print('%s: %s' % (name, r.get('refused') or r.get('failed')))
            faults += 1
        elif r['importer'] or r['rows'] != r['ansilove_rows']:
            print('%s: %d cells differ from ansilove; %d rows, ansilove %d'
                  % (name, r['importer'], r['rows'], r['ansilove_rows']))
            faults += 1
        else:
            print('%s: as ansilove draws it, %d rows' % (name, r['rows']))
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
