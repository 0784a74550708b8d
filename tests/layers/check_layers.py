#!/usr/bin/env python3
"""The layering check: every #include "folder/file.h" in the program's folders must
follow an allowed edge of the table below, headers included. A folder of sources
that the table does not name fails too, so a new folder takes its place in the
table (and in the layout table of docs/internals.md) before it builds on anything.

Usage: check_layers.py ROOT   (exit 0: all edges allowed; 1: the offending ones listed)

tests/, bench/ and fuzz/ stand above everything and may include any folder.
"""
import os
import re
import sys

# folder -> the folders its files may include (besides its own). Lower layers first.
ALLOWED = {
    "platform": [],
    # Cells as coloured text, for every output that writes them.
    "coloured_text": ["platform"],
    # The operating system's side beside the PC model: what touches the host. The
    # program's layers and the PC model never include it; the host, the frontends
    # and the tools do.
    "platform/os": ["platform"],
    "format": ["platform"],
    "screen": ["format", "platform"],
    "content": ["screen", "format", "platform"],
    "music": ["screen", "platform"],
    "ui": ["content", "screen", "format", "coloured_text", "platform"],
    "assets": ["platform"],
    "ui/sections": ["ui", "music", "content", "assets", "screen", "format", "platform"],
    "magazine": ["ui/sections", "ui", "music", "content", "assets", "screen", "format", "platform"],
    # Below the program, beside each other: what shows the machine, what sounds.
    "frontends/render": ["coloured_text", "platform/os", "platform"],  # the console's closing rows
    "frontends/headless": ["frontends/render", "coloured_text", "platform/os", "platform"],
    "frontends/pacing": ["platform"],
    "frontends/terminal": ["frontends/pacing", "frontends/render", "platform/os", "platform"],  # the render: kitty's images
    "frontends/sdl": ["frontends/pacing", "frontends/render", "platform/os", "platform"],
    "frontends/web": ["frontends/pacing", "frontends/sdl", "frontends/render", "platform"],  # the window's key table
    "frontends/record": ["frontends/render", "platform/os", "platform"],
    "sound": ["music", "screen", "format", "platform/os", "platform"],
    # The executable wires a frontend and a sound kit to the program.
    "host": ["magazine", "sound", "music", "content", "frontends/headless", "frontends/render", "frontends/terminal",
             "frontends/pacing", "frontends/sdl", "frontends/web", "frontends/record", "screen", "format", "coloured_text",
             "platform/os", "platform"],
    # The tools build on the file format and the picture, never on the reader.
    "tools/vesk-pack": ["format", "frontends/record", "frontends/render", "tools/modgen", "coloured_text", "platform/os",
                        "platform"],
    "tools/screenc": ["assets", "frontends/headless", "frontends/render", "platform/os", "platform"],
    "tools/modgen": ["platform/os", "platform"],
    "tools/icons": ["assets", "frontends/render", "platform/os", "platform"],
    # But the manual page's lists, written from the screens' key tables and the host's options.
    "tools/manpage": ["host", "ui", "sound", "platform"],
}
FREE = ("tests", "bench", "fuzz")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".h.in")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def source_files(root):
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root).replace(os.sep, "/")
        # Hidden folders, build trees and the free folders are not the program's.
        dirs[:] = [d for d in dirs if not d.startswith(".") and d != "node_modules"
                   and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt"))
                   and (rel != "." or d not in FREE)]
        for name in files:
            if name.endswith(SOURCE_SUFFIXES):
                yield ("" if rel == "." else rel), os.path.join(folder, name)


def faults_of(root):
    """Every include that leaves its folder's allowed edges, and every folder the table does not name."""
    faults = []
    for folder, path in source_files(root):
        where = os.path.relpath(path, root)
        if folder not in ALLOWED:
            faults.append(f"{where}: the folder {folder or '.'} is not in the layer table")
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = os.path.dirname(match.group(1))
                if target in ("", folder) or target in ALLOWED[folder]:
                    continue
                faults.append(f"{where}:{number}: includes {match.group(1)}: {folder} -> {target} "
                              f"is not an allowed edge ({folder} may include {', '.join(ALLOWED[folder]) or 'nothing'})")
    return faults


def run(check, arguments, usage):
    """A check's command line: its `arguments` arguments given to `check`, the
    faults it returns printed a line each; exit code 1 when there is one, 0 when
    none, and the usage when the arguments are not that many."""
    if len(sys.argv) != arguments + 1:
        sys.exit(usage)
    faults = check(*sys.argv[1:])
    for fault in faults:
        print(fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    run(faults_of, 1, __doc__)
