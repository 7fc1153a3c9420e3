#!/usr/bin/env bash
# Runs one test program of a build folder as CTest runs it: in its test's working folder,
# with the environment its test declares (the Qt platform of a window test, the program
# folder with the databases, the locale) and its command up to the program (a window
# test's X server script), with the arguments given in place of the test's own:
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
# The first test that runs the program: its working folder, its environment (the
# ENVIRONMENT property, "NAME=value" each) and its command up to the program itself,
# as NUL-separated words: the folder, the count of settings, the settings, the command.
mapfile -d '' -t found < <(ctest --test-dir "$build" --show-only=json-v1 | python3 -c '
import json, os, sys
name = sys.argv[1]
for test in json.load(sys.stdin).get("tests", []):
    command = test.get("command", [])
    for i, word in enumerate(command):
        if os.path.basename(word) == name:
            properties = {p["name"]: p["value"] for p in test.get("properties", [])}
            environment = properties.get("ENVIRONMENT", [])
            if isinstance(environment, str):
                environment = [environment]
            folder = properties.get("WORKING_DIRECTORY") or os.path.dirname(command[i])
            words = [folder, str(len(environment))] + environment + command[: i + 1]
            sys.stdout.write("\0".join(words) + "\0")
            sys.exit(0)
sys.exit(1)
' "$program")
if [ ${#found[@]} -lt 3 ]; then
  echo "run-test-program: no test of $build runs a program $program" >&2
  exit 2
fi
folder=${found[0]}
settings=${found[1]}
environment=("${found[@]:2:$settings}")
command=("${found[@]:$((2 + settings))}")
cd "$folder"
exec env "${environment[@]}" "${command[@]}" "$@"
