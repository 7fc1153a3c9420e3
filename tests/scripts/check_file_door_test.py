#!/usr/bin/env python3
"""The file-door check on small trees of its own: a tree whose files are opened through
the door passes; each way of opening, making, renaming or removing a file beside it
fails, named by file and line; words of it in comments and strings do not count; and a
file listed as still outside the door that opens nothing fails, so the list only
shrinks."""

import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_file_door.py")
sys.path.insert(0, os.path.dirname(CHECK))
import check_file_door  # noqa: E402


def run(files):
    with tempfile.TemporaryDirectory() as repo:
        for path in check_file_door.STILL_OUTSIDE:
            os.makedirs(os.path.dirname(os.path.join(repo, path)), exist_ok=True)
            with open(os.path.join(repo, path), "w", encoding="utf-8") as f:
                f.write("std::ifstream in(file);\n")
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(repo, path)), exist_ok=True)
            with open(os.path.join(repo, path), "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECK, repo], capture_output=True, text=True)
        return done.returncode, done.stdout


THROUGH_THE_DOOR = {
    "frontend/shell/file_door.cpp": "int fd = ::open(file.c_str(), O_RDONLY);\nstd::filesystem::rename(a, b);\n",
    "frontend/run/batch_runs.cpp": '#include "shell/file_door.h"\nRegularFileStream in(path, "a batch file");\n'
    "// never std::ifstream, which would wait on a FIFO\n"
    'const char* why = "fopen( failed";\nstd::istream& s = in;\nfile.open(name);\n',
}

failures = []


def expect(name, files, code, words):
    got, out = run(files)
    if got != code or any(w not in out for w in words):
        failures.append(f"{name}: exit {got}, output:\n{out}")


expect("through the door", THROUGH_THE_DOOR, 0, ["every file is opened through the door"])
for opening in [
    "std::ifstream in(path);",
    "std::ofstream out(path, std::ios::trunc);",
    "std::fstream both(path);",
    'FILE* f = std::fopen(path, "r");',
    "int fd = ::open(path, O_RDONLY);",
    "QFile file(name);",
    "std::filesystem::rename(from, to, ec);",
    "fs::remove(file, ec);",
    "std::filesystem::copy_file(a, b);",
    "::unlink(path);",
    "::rename(a, b);",
    "int fd = mkstemp(pattern);",
    '::linkat(AT_FDCWD, "/proc/self/fd/3", AT_FDCWD, target, AT_SYMLINK_FOLLOW);',
    "::renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_NOREPLACE);",
    "::unlinkat(dir, name, 0);",
    "int fd = ::openat(dir, name, O_RDONLY);",
]:
    expect(opening, {**THROUGH_THE_DOOR, "frontend/coupling/omi_reader.cpp": "\n\n" + opening + "\n"}, 1,
           ["outside the door: frontend/coupling/omi_reader.cpp:3"])
expect("a tool", {**THROUGH_THE_DOOR, "tools/dbcopy/copy_more.cpp": "std::ofstream out(path);\n"}, 1,
       ["outside the door: tools/dbcopy/copy_more.cpp:1"])
listed = sorted(check_file_door.STILL_OUTSIDE)[0]
expect("a listed file that opens nothing", {**THROUGH_THE_DOOR, listed: "int x = 0;\n"}, 1,
       [f"opens nothing there (strike it from the list): {listed}"])

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
