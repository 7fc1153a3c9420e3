#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs the tests. The plain build is
# the main job's folder and configuration (scripts/build.sh): after the main job only
# the test programs and benchmarks are left to build.
# With --sanitize the tests run once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-sanitize, and the thirteen fuzzers (the engine
# call's and the readers') run at once on their seed corpora for a bounded time
# (scripts/run-fuzz.sh, build-fuzz). The sanitizer
# build holds what its tests run and nothing more: no benchmarks, no engine example, no
# corpus generator. Each phase reports its wall time, and the end the whole run's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc 2>/dev/null || echo 4)
started=$SECONDS

phase() {  # phase NAME COMMAND...: runs the command and reports how long it took
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "run-tests: $name took $((SECONDS - start)) s"
}

# The front end's libraries are shared in both builds: linked statically into each of the
# test programs they would fill tens of gigabytes.
phase "the build" bash "$root/scripts/build.sh" build
phase "the tests" ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
# The hostile method sweep in eight processes at once, one a core of an eight-core machine:
# its calls of 0.05 h with the works of 400 states and the sound calls that must complete,
# of 0.25 h, of an hour in two groups of methods, of a day in three, and the works of
# 1,000 states; the groups share out the methods whose calls run to the ceiling of their
# budget. Each call is held to 30 s of its own processor time, which the others running
# beside it do not move. The reports come in this order.
hostile_sweep() {
  local bench="$root/build/bin/method_sweep_bench" out="$root/build/hostile-sweep" rc=0
  local a='RV|VODPK|DVODE|BUTCHER|DRIVER|RADAU|RADAU5|SDIRK4|SODEX|SEULEX|STINT|ZODE2|RKG|ROWMAP'
  a+='|ODE|BRKF45|GERK|M3RK|EPTRK'
  local b='ROCK4|RKGFS|SERK|RKM|RK23|DUMKA3' c='IRKC|RKC1996|RKC|RKCK|RKF45|ROCK2|DOP853|DOPRI5'
  local filters=("^(hostile/.*span=0[.]05/|hostile-large/.* chain=400 |complete/)"
    '^hostile/.*span=0[.]25/' "^hostile/($a|RKGFS|SERK) .*span=1/"
    "^hostile/(ROCK4|RKM|RK23|DUMKA3|$c) .*span=1/" "^hostile/($a) .*span=24/"
    "^hostile/($b) .*span=24/" "^hostile/($c) .*span=24/" '^hostile-large/.* chain=1000 ')
  local pids=() i
  for i in "${!filters[@]}"; do
    "$bench" --benchmark_filter="${filters[$i]}" > "$out-$i.txt" 2>&1 &
    pids+=($!)
  done
  for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || rc=1
  done
  for i in "${!filters[@]}"; do
    cat "$out-$i.txt"
  done
  return "$rc"
}
phase "the hostile method sweep" hostile_sweep

if [ "${1:-}" = "--sanitize" ]; then
  phase "the sanitizer build" bash "$root/scripts/build.sh" build-sanitize -DCMAKE_BUILD_TYPE=Debug \
    -DVELDA_SANITIZE=ON -DVELDA_BUILD_BENCH=OFF -DVELDA_BUILD_TOOLS=OFF
  # The long runs of the sample against the benchmark's figures (label "long") ran above.
  phase "the sanitizer tests" env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions="$root/tests/lsan.supp" \
    ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs" -LE long
  phase "the fuzzers" bash "$root/scripts/run-fuzz.sh"
fi
echo "run-tests: the whole run took $((SECONDS - started)) s"
