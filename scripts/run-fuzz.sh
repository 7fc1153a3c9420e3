#!/usr/bin/env bash
# Builds the fuzzer of the engine call (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs it on the seed corpus of
# tests/fuzz/corpus for a bounded time. Any crash, hang (an input running longer than
# the timeout), sanitizer report or failed check of the harness fails the run; the
# input that caused it is left in build-fuzz/artifacts.
#   VELDA_FUZZ_SECONDS  time of the run (default 90)
#   VELDA_FUZZ_SEED     seed of the mutations (default 1, so that CI runs the same inputs
#                       each time; give another to explore further)
#   VELDA_FUZZ_TIMEOUT  seconds one input may take before it counts as a hang (default 60;
#                       an honest session of the corpus takes well under a second, but a
#                       failing integrator may spend seconds on subnormal numbers)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${VELDA_FUZZ_SECONDS:-90}
timeout=${VELDA_FUZZ_TIMEOUT:-60}
seed=${VELDA_FUZZ_SEED:-1}
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/install-deps.sh" --fuzz

cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVELDA_FUZZ=ON
cmake --build "$root/build-fuzz" --target k5404_fuzz

# New inputs go to a scratch copy; the corpus in the repository stays as it is.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root"/tests/fuzz/corpus/* "$work"/
mkdir -p "$root/build-fuzz/artifacts"
symbolizer=$(command -v llvm-symbolizer || command -v llvm-symbolizer-14 || true)
ASAN_OPTIONS=detect_leaks=1${symbolizer:+:external_symbolizer_path=$symbolizer} \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1${symbolizer:+:external_symbolizer_path=$symbolizer} \
  "$root/build-fuzz/bin/k5404_fuzz" -max_total_time="$seconds" -seed="$seed" -timeout="$timeout" \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$root/build-fuzz/artifacts/" "$work"
