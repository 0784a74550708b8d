#!/usr/bin/env python3
"""The layer check on a copy of the tree with one include planted in it: the
program's source files (those the check reads) copied to a scratch folder,
`#include "INCLUDE"` added at the end of FILE there, and the check run on the
copy. So a refusal is shown against the real table and the real tree, not a
fixture that may drift from them.

Usage: planted_include.py ROOT FILE INCLUDE   (exit 1: the faults listed; 0: none)
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_layers import faults_of, run, source_files  # noqa: E402


def planted_faults(root, file, include):
    with tempfile.TemporaryDirectory() as copy:
        for _, path in source_files(root):
            target = os.path.join(copy, os.path.relpath(path, root))
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(path, target)
        with open(os.path.join(copy, file), "a", encoding="utf-8") as f:
            f.write(f'#include "{include}"\n')
        return faults_of(copy)


if __name__ == "__main__":
    run(planted_faults, 3, __doc__)
