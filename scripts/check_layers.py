#!/usr/bin/env python3
"""Reads the includes of the program's sources and fails when one runs up a layer
or when folders include one another round in a loop.

The layers, from the top down; a file may include its own floor and those below.
The influent is a unit module of its own (it fills the framework's influent list
and stands in the unit registry): it stands on the framework beside the families,
and the two stand apart, neither including the other (the families reach the
influent only through the framework):
  bench
  frontend/app
  frontend/coupling
  frontend/calibration
  frontend/results
  frontend/run, frontend/flowsheet
  frontend/units (the families), tools, frontend/influent (apart from the families)
  frontend/units/framework
  frontend/works
  frontend/dialogs, plugins
  frontend/shell, engine

Usage: check_layers.py [repository]   (default: the folder above this script)
Prints each upward include, each include between folders that stand apart and each
loop; exits 1 if there is any, else 0.
"""

import os
import re
import sys

FLOORS = [
    ["bench"],
    ["frontend/app"],
    ["frontend/coupling"],
    ["frontend/calibration"],
    ["frontend/results"],
    ["frontend/run", "frontend/flowsheet"],
    ["frontend/units", "tools", "frontend/influent"],
    ["frontend/units/framework"],
    ["frontend/works"],
    ["frontend/dialogs", "plugins"],
    ["frontend/shell", "engine"],
]
# Folders of one floor that may not include each other in either direction.
APART = [("frontend/units", "frontend/influent")]
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".c")
# Where an include's name is looked up, after the including file's own folder.
INCLUDE_ROOTS = ["frontend", "engine", "engine/include", ".", "tools", "plugins"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def folder_of(path):
    """The layered folder a repository path belongs to (the longest that holds it), or None."""
    best = None
    for floor in FLOORS:
        for folder in floor:
            if (path == folder or path.startswith(folder + "/")) and (best is None or len(folder) > len(best)):
                best = folder
    return best


def floor_of(folder):
    for i, floor in enumerate(FLOORS):
        if folder in floor:
            return i
    raise KeyError(folder)


def apart(a, b):
    return (a, b) in APART or (b, a) in APART


def resolve(repo, including, name):
    for base in [os.path.dirname(including)] + INCLUDE_ROOTS:
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(repo, candidate)):
            return candidate.replace(os.sep, "/")
    return None


def sources(repo):
    for top in sorted({f.split("/")[0] for floor in FLOORS for f in floor}):
        for root, dirs, files in os.walk(os.path.join(repo, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_ENDINGS):
                    yield os.path.relpath(os.path.join(root, name), repo).replace(os.sep, "/")


def find_loops(edges):
    """Each strongly connected set of two or more folders (Tarjan)."""
    index, low, stack, on, loops = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                loops.append(sorted(group))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return loops


def main():
    repo = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    upward = []
    across = []
    edges = {}
    for path in sources(repo):
        source = folder_of(path)
        if source is None:
            continue
        with open(os.path.join(repo, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for name in INCLUDE.findall(text):
            target_path = resolve(repo, path, name)
            target = folder_of(target_path) if target_path else None
            if target is None or target == source:
                continue
            if floor_of(target) < floor_of(source):
                upward.append(f"{path}: includes {target_path} ({source} may not include {target})")
            elif apart(source, target):
                across.append(f"{path}: includes {target_path} ({source} and {target} stand apart)")
            edges.setdefault(source, set()).add(target)
    loops = find_loops(edges)
    for line in upward:
        print("upward:", line)
    for line in across:
        print("apart:", line)
    for group in loops:
        print("loop:", " <-> ".join(group))
    if upward or across or loops:
        print(f"{len(upward)} upward includes, {len(across)} includes between folders apart, {len(loops)} loops")
        return 1
    print("every include runs downward")
    return 0


if __name__ == "__main__":
    sys.exit(main())
