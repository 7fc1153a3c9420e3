#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs the tests.
# With --sanitize the tests run once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-sanitize, and the fuzzer of the engine call runs
# on its seed corpus for a bounded time (scripts/run-fuzz.sh, build-fuzz).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc 2>/dev/null || echo 4)

bash "$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

if [ "${1:-}" = "--sanitize" ]; then
  bash "$root/scripts/build.sh" build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVELDA_SANITIZE=ON
  # The long runs of the sample against the benchmark's figures (label "long") ran above.
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs" -LE long
  bash "$root/scripts/run-fuzz.sh"
fi
