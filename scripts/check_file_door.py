#!/usr/bin/env python3
"""Fails when a source of the program or its tools opens, makes, renames or removes a
file anywhere but through the door (frontend/shell/file_door*): a stream of the
standard library on a file, fopen, open(2), a Qt QFile, a rename, remove or copy of
std::filesystem, unlink(2), rename(2), link(2) and their *at forms, or a temporary
file made by hand. The door opens nothing but a regular file, never waits on one and
never writes through a link; a file opened beside it would lose all three.

Files that may do so are named in STILL_OUTSIDE, each with why; the check fails too
when one of them no longer does (so the list only shrinks).

Usage: check_file_door.py [repository]   (default: the folder above this script)
Prints each place found; exits 1 if there is any, else 0.
"""

import os
import re
import sys

# Where the program's sources are; tests and benchmarks make their own fixtures.
SOURCE_FOLDERS = ["frontend", "tools", "plugins"]
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".c")
DOOR = {
    "frontend/shell/file_door.h",
    "frontend/shell/file_door.cpp",
    "frontend/shell/file_door_detail.h",
    "frontend/shell/file_door_replace.cpp",
}

# What opens, makes, renames or removes a file.
OPENS = re.compile(
    r"std::(?:i|o)?fstream\b|std::filebuf\b|\bf(?:re)?open\s*\(|(?<![\w.>])::open\s*\(|\bQFile\b|\bQSaveFile\b"
    r"|(?:std::filesystem|\bfs)::(?:rename|remove|remove_all|copy_file|copy)\s*\("
    r"|::(?:unlink|rename|link|symlink)(?:at2?)?\s*\(|::openat\s*\(|\bmk(?:o)?stemps?\s*\(|\bmkdtemp\s*\("
)

# Files that open beside the door, each with why it may.
STILL_OUTSIDE = {
    # Generates the dialog databases at build time from the repository's own sources.
    "frontend/build_tools/velda_mkdb.cpp",
    # Removes the lock file only while it holds the whole file and the name is that file.
    "frontend/units/framework/run_lock.cpp",
    # Makes and removes its own sockets, never a file: each is looked at to be a socket first.
    "frontend/coupling/server/coupling_server.cpp",
}

COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"')


def places(text):
    """The lines (from 1) where the code, its comments and strings left out, opens a file."""
    code = STRING.sub('""', COMMENT.sub(lambda m: "\n" * m.group(0).count("\n"), text))
    return [code.count("\n", 0, m.start()) + 1 for m in OPENS.finditer(code)]


def main():
    repo = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    found = []
    opening = set()
    for top in SOURCE_FOLDERS:
        for folder, _, names in os.walk(os.path.join(repo, top)):
            for name in sorted(names):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                full = os.path.join(folder, name)
                path = os.path.relpath(full, repo).replace(os.sep, "/")
                if path in DOOR:
                    continue
                with open(full, encoding="utf-8", errors="replace") as f:
                    lines = places(f.read())
                if not lines:
                    continue
                opening.add(path)
                if path not in STILL_OUTSIDE:
                    found += [f"outside the door: {path}:{line}" for line in lines]
    for path in sorted(STILL_OUTSIDE - opening):
        found.append(f"listed as outside the door but opens nothing there (strike it from the list): {path}")
    for line in found:
        print(line)
    if found:
        return 1
    print("every file is opened through the door")
    return 0


if __name__ == "__main__":
    sys.exit(main())
