#!/usr/bin/env python3
"""scripts/run-test-program.sh on a build folder of its own: a program of a test
that declares an environment and a working folder runs in that environment and
folder, with the arguments given in place of the test's own, as CTest runs it;
a program that no test runs is refused."""

import os
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "run-test-program.sh")

failures = []

with tempfile.TemporaryDirectory() as build:
    work = os.path.join(build, "work")
    os.makedirs(work)
    probe = os.path.join(build, "bin", "probe_tests")
    os.makedirs(os.path.dirname(probe))
    with open(probe, "w", encoding="utf-8") as f:
        f.write('#!/bin/sh\necho "platform=$QT_QPA_PLATFORM"\necho "folder=$(pwd)"\necho "arguments=$*"\n')
    os.chmod(probe, 0o755)
    with open(os.path.join(build, "CTestTestfile.cmake"), "w", encoding="utf-8") as f:
        f.write(f'add_test([=[ProbeWindowTest]=] "{probe}" "--gtest_filter=All.*")\n')
        f.write(f'set_tests_properties([=[ProbeWindowTest]=] PROPERTIES '
                f'ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8" WORKING_DIRECTORY "{work}")\n')
    env = {k: v for k, v in os.environ.items() if k != "QT_QPA_PLATFORM"}
    done = subprocess.run(["bash", SCRIPT, "-C", build, "probe_tests", "--gtest_filter=One.*"],
                          capture_output=True, text=True, env=env)
    expected = ["platform=offscreen", f"folder={os.path.realpath(work)}", "arguments=--gtest_filter=One.*"]
    lines = [line.replace(work, os.path.realpath(work)) for line in done.stdout.splitlines()]
    if done.returncode != 0 or lines != expected:
        failures.append(f"the test's program: exit {done.returncode}, output {lines}, errors {done.stderr}")
    done = subprocess.run(["bash", SCRIPT, "-C", build, "other_tests"], capture_output=True, text=True, env=env)
    if done.returncode != 2 or "no test of" not in done.stderr:
        failures.append(f"a program no test runs: exit {done.returncode}, errors {done.stderr}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("run-test-program.sh runs a test's program as CTest does")
