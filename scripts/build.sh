#!/usr/bin/env bash
# Configures and builds every deliverable into the given build folder (default: build).
# Extra arguments go to CMake's configure step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build}
shift || true
cmake -S "$root" -B "$root/$dir" -G Ninja "$@"
cmake --build "$root/$dir"
