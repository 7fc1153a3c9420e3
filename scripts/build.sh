#!/usr/bin/env bash
# Configures a build folder and builds it:
#   build.sh [DIR [CMAKE_ARGS...]] [-- TARGETS...]
# DIR defaults to build; the arguments before "--" go to CMake's configure step, the
# names after it are the targets to build (all of them when none is named).
# Without CMake arguments the folder gets the configuration that the README's two
# commands share, so that whichever runs second builds only what the first did not:
# RelWithDebInfo with the front end's libraries shared (linked statically into each of
# the test programs they would fill tens of gigabytes).
# Debug sections of the linked programs are compressed: every test program links the
# whole front end, and uncompressed the build folders grow to tens of gigabytes.
set -euo pipefail
export LDFLAGS="${LDFLAGS:+$LDFLAGS }-Wl,--compress-debug-sections=zlib"
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build}
shift || true
configure=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  configure+=("$1")
  shift
done
[ $# -gt 0 ] && shift  # the "--"
if [ ${#configure[@]} -eq 0 ]; then
  configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELDA_SHARED_FRONTEND=ON)
fi
cmake -S "$root" -B "$root/$dir" -G Ninja "${configure[@]}"
if [ $# -gt 0 ]; then
  cmake --build "$root/$dir" --target "$@"
else
  cmake --build "$root/$dir"
fi
