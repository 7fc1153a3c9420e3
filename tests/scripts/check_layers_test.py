#!/usr/bin/env python3
"""The layer check on small trees of its own: a tree whose includes run down
passes; an include up a layer, an include between the families and the influent
(which stand apart), and two folders of one floor that include each other, fail
it. A chain through every floor in the order the layers are drawn passes, and
each of its links turned round fails: so the check's own order of floors cannot
lose or swap a floor unnoticed."""

import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_layers.py")


def run(files):
    with tempfile.TemporaryDirectory() as repo:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(repo, path)), exist_ok=True)
            with open(os.path.join(repo, path), "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECK, repo], capture_output=True, text=True)
        return done.returncode, done.stdout


DOWNWARD = {
    "frontend/app/main.cpp": '#include "units/framework/unit_module.h"\n#include "shell/errors.h"\n',
    "frontend/units/framework/unit_module.h": '#include "works/works.h"\n#include "velda32v5.h"\n',
    "frontend/units/batch/sbr.cpp": '#include "units/framework/unit_module.h"\n',
    "frontend/influent/influent.h": '#include "units/framework/unit_module.h"\n',
    "frontend/works/works.h": '#include "shell/errors.h"\n#include <string>\n',
    "frontend/shell/errors.h": "#pragma once\n",
    "engine/include/velda32v5.h": "#pragma once\n",
}

failures = []


def expect(name, files, code, words):
    got, out = run(files)
    if got != code or any(w not in out for w in words):
        failures.append(f"{name}: exit {got}, output:\n{out}")


expect("downward", DOWNWARD, 0, ["every include runs downward"])
expect("upward", {**DOWNWARD, "frontend/shell/errors.h": '#include "app/desktop.h"\n',
                  "frontend/app/desktop.h": "#pragma once\n"},
       1, ["upward: frontend/shell/errors.h: includes frontend/app/desktop.h", "loop:"])
expect("framework up to a family", {**DOWNWARD, "frontend/units/framework/unit_module.h": '#include "units/batch/sbr.h"\n',
                                    "frontend/units/batch/sbr.h": "#pragma once\n"},
       1, ["upward: frontend/units/framework/unit_module.h"])
expect("loop on one floor", {**DOWNWARD, "frontend/run/run.h": '#include "flowsheet/sheet.h"\n',
                             "frontend/flowsheet/sheet.h": '#include "run/run.h"\n'},
       1, ["loop: frontend/flowsheet <-> frontend/run"])

expect("family includes the influent", {**DOWNWARD, "frontend/units/batch/sbr.cpp": '#include "influent/influent.h"\n'},
       1, ["apart: frontend/units/batch/sbr.cpp: includes frontend/influent/influent.h"])
expect("influent includes a family", {**DOWNWARD, "frontend/influent/influent.h": '#include "units/batch/sbr.h"\n',
                                      "frontend/units/batch/sbr.h": "#pragma once\n"},
       1, ["apart: frontend/influent/influent.h: includes frontend/units/batch/sbr.h"])

# The floors from the top down, as the layers are drawn (a family stands for the
# families): every folder includes every folder of the floor below it.
ORDER = [
    ["bench"],
    ["frontend/app"],
    ["frontend/coupling"],
    ["frontend/calibration"],
    ["frontend/results"],
    ["frontend/run", "frontend/flowsheet"],
    ["frontend/units/batch", "tools", "frontend/influent"],
    ["frontend/units/framework"],
    ["frontend/works"],
    ["frontend/dialogs", "plugins"],
    ["frontend/shell", "engine"],
]


def layer_file(folder):
    return f"{folder}/layer.h"


def chain(turned=None):
    """The chain of includes down the floors; `turned` (upper, lower) reverses that one link."""
    files = {}
    for upper, lower in zip(ORDER, ORDER[1:] + [[]]):
        for folder in upper:
            files[layer_file(folder)] = "".join(f'#include "{layer_file(f)}"\n' for f in lower)
    if turned:
        upper, lower = turned
        files[layer_file(upper)] = files[layer_file(upper)].replace(f'#include "{layer_file(lower)}"\n', "")
        files[layer_file(lower)] += f'#include "{layer_file(upper)}"\n'
    return files


expect("down every floor", chain(), 0, ["every include runs downward"])
for upper, lower in zip(ORDER, ORDER[1:]):
    for a in upper:
        for b in lower:
            expect(f"{b} up to {a}", chain((a, b)), 1, [f"upward: {layer_file(b)}: includes {layer_file(a)}"])

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("the layer check tells each case apart")
