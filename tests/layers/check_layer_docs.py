#!/usr/bin/env python3
"""The layer table of docs/internals.md against the code: one row for each folder
of check_layers.py's table, its includes that folder's allowed edges, and the
targets it names those that the folder's CMakeLists.txt adds.

Usage: check_layer_docs.py DOC ROOT   (exit 0: they agree; 1: the differences listed)
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_layers import ALLOWED, run  # noqa: E402

ROW = re.compile(r"^\| `([^`]+)/` \|(.*)\|(.*)\|(.*)\|\s*$")
TARGET = re.compile(r"add_(?:library|executable)\(\s*([\w-]+)")


def names(cell):
    return re.findall(r"`([^`]+)`", cell)


def table_rows(doc):
    with open(doc, encoding="utf-8") as f:
        return {m.group(1): (names(m.group(3)), names(m.group(4)))
                for m in map(ROW.match, f) if m}


def cmake_targets(root, folder):
    path = os.path.join(root, folder, "CMakeLists.txt")
    if not os.path.exists(path):
        return set()
    with open(path, encoding="utf-8") as f:
        return set(TARGET.findall(f.read()))


def faults_of(doc, root):
    """Where the table and the code disagree."""
    rows = table_rows(doc)
    faults = [f"{folder}: in the layer table of the code, not in {doc}" for folder in ALLOWED if folder not in rows]
    for folder, (targets, includes) in rows.items():
        if folder not in ALLOWED:
            faults.append(f"{folder}: in {doc}, not in the layer table of the code")
            continue
        if sorted(includes) != sorted(ALLOWED[folder]):
            faults.append(f"{folder}: {doc} says it includes {' '.join(includes) or 'nothing'}; "
                          f"the code allows {' '.join(ALLOWED[folder]) or 'nothing'}")
        built = cmake_targets(root, folder)
        if set(targets) != built:
            faults.append(f"{folder}: {doc} says it builds {' '.join(sorted(targets))}; "
                          f"its CMakeLists.txt adds {' '.join(sorted(built)) or 'nothing'}")
    return faults


if __name__ == "__main__":
    run(faults_of, 2, __doc__)
