#!/usr/bin/env python3
"""The layer check on small trees of its own: a tree whose includes run down
passes; an include up a layer, and two folders of one floor that include each
other, fail it."""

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
    "frontend/units/batch/sbr.cpp": '#include "influent/influent.h"\n#include "units/framework/unit_module.h"\n',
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

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("the layer check tells each case apart")
