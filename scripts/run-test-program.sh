#!/usr/bin/env bash
# Runs one test program of a build folder as CTest runs it, in the environment its test
# declares (the program folder with the databases, the locale), with the arguments given:
#   run-test-program.sh [-C BUILD] PROGRAM [ARGS...]
#   e.g. run-test-program.sh frontend_works_tests --gtest_filter='IndustryTest.*'
# Run directly, a program whose test sets an environment fails where it needs it (a works
# made from the template: "cannot copy file ... VELDA.MDB").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
if [ "${1:-}" = "-C" ]; then
  build=$(cd "$2" && pwd)
  shift 2
fi
if [ $# -lt 1 ]; then
  echo "usage: run-test-program.sh [-C BUILD] PROGRAM [ARGS...]" >&2
  exit 2
fi
program=$1
shift
# The command of the program's first test, up to the program itself.
mapfile -d '' -t command < <(ctest --test-dir "$build" --show-only=json-v1 | python3 -c '
import json, os, sys
name = sys.argv[1]
for test in json.load(sys.stdin).get("tests", []):
    command = test.get("command", [])
    for i, word in enumerate(command):
        if os.path.basename(word) == name:
            sys.stdout.write("\0".join(command[: i + 1]) + "\0")
            sys.exit(0)
sys.exit(1)
' "$program")
if [ ${#command[@]} -eq 0 ]; then
  echo "run-test-program: no test of $build runs a program $program" >&2
  exit 2
fi
exec "${command[@]}" "$@"
