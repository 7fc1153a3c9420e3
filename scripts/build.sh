#!/usr/bin/env bash
# Configures and builds every deliverable into the given build folder (default: build).
# Extra arguments go to CMake's configure step. Debug sections of the linked programs are
# compressed: every test program links the whole front end, and uncompressed the build
# folders grow to tens of gigabytes.
set -euo pipefail
export LDFLAGS="${LDFLAGS:+$LDFLAGS }-Wl,--compress-debug-sections=zlib"
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build}
shift || true
cmake -S "$root" -B "$root/$dir" -G Ninja "$@"
cmake --build "$root/$dir"
