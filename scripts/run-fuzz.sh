#!/usr/bin/env bash
# Builds the fuzzers (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) in
# build-fuzz: the engine call's (k5404_fuzz) and those of the front end's readers
# (<reader>_fuzz: coupling, pfs, profile, batch, settings, results, sewer, requests, costs,
# tracer, calibration, definition), and runs them
# all at once, each on its seed corpus for a bounded time. Any crash, hang (an input
# running longer than the timeout), sanitizer report or failed check of a harness fails
# the run; the input that caused it is left in build-fuzz/artifacts/<fuzzer>/.
#   VELDA_FUZZ_SECONDS         time of the engine fuzzer's run (default 90)
#   VELDA_READER_FUZZ_SECONDS  time of each reader fuzzer's run (default 60)
#   VELDA_FUZZ_SEED            seed of the mutations (default 1, so that CI runs the same inputs
#                              each time; give another to explore further)
#   VELDA_FUZZ_TIMEOUT         seconds one input of the engine may take before it counts as a hang
#                              (default 300; an honest session of the corpus takes well under a
#                              second, but a failing integrator may spend seconds on subnormal
#                              numbers, and a works of a few hundred states without a known
#                              structure factorises its dense matrices at about 2 s each under
#                              the instrumentation: a hundred failed attempts of an implicit
#                              method there take minutes); a reader's input has 10 s
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${VELDA_FUZZ_SECONDS:-90}
reader_seconds=${VELDA_READER_FUZZ_SECONDS:-60}
timeout=${VELDA_FUZZ_TIMEOUT:-300}
seed=${VELDA_FUZZ_SEED:-1}
readers="coupling pfs profile batch settings results sewer requests costs tracer calibration definition"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/install-deps.sh" --fuzz

cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVELDA_FUZZ=ON
targets="k5404_fuzz"
for reader in $readers; do targets="$targets ${reader}_fuzz"; done
# shellcheck disable=SC2086
cmake --build "$root/build-fuzz" --target $targets

# New inputs go to scratch copies; the corpora in the repository stay as they are.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
symbolizer=$(command -v llvm-symbolizer || command -v llvm-symbolizer-14 || true)
export ASAN_OPTIONS=detect_leaks=1${symbolizer:+:external_symbolizer_path=$symbolizer}
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1${symbolizer:+:external_symbolizer_path=$symbolizer}

# fuzz NAME CORPUS SECONDS TIMEOUT: one fuzzer on a copy of its corpus, its log in the work folder.
fuzz() {
  local name=$1 corpus=$2 time=$3 limit=$4
  mkdir -p "$work/$name" "$root/build-fuzz/artifacts/$name"
  cp "$corpus"/* "$work/$name"/
  "$root/build-fuzz/bin/$name" -max_total_time="$time" -seed="$seed" -timeout="$limit" \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$root/build-fuzz/artifacts/$name/" \
    "$work/$name" >"$work/$name.log" 2>&1
}

# All at once: the wall time is the longest run's, not the sum of them.
declare -A pids
fuzz k5404_fuzz "$root/tests/fuzz/corpus" "$seconds" "$timeout" &
pids[k5404_fuzz]=$!
for reader in $readers; do
  fuzz "${reader}_fuzz" "$root/tests/fuzz/readers/corpus/$reader" "$reader_seconds" 10 &
  pids[${reader}_fuzz]=$!
done
failed=0
for name in "${!pids[@]}"; do
  if wait "${pids[$name]}"; then
    echo "$name: $(grep -E '^stat::number_of_executed_units' "$work/$name.log" | tail -1)"
  else
    echo "$name FAILED:"
    tail -40 "$work/$name.log"
    failed=1
  fi
done
exit $failed
