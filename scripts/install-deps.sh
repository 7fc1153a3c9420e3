#!/usr/bin/env bash
# Installs every Debian package the build and the tests need. Safe to run again.
# With --fuzz it installs instead what the fuzzer's own build needs on top of them:
# clang, its libFuzzer and sanitizer runtimes, and llvm-symbolizer for the reports.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  lld                 # links the front end and the test programs quickly
  qt6-base-dev qt6-charts-dev
  qt6-svg-dev         # the symbol pictures of the flowsheet are SVG files
  libqt6opengl6-dev   # Qt Charts' CMake package needs Qt's OpenGL modules
  qt6-datavisualization-dev qt6-declarative-dev  # the staged units' 3D surfaces; its CMake package needs Qt Qml's
  xvfb xauth libgl1-mesa-dri  # a virtual X server and software OpenGL: the 3D surfaces' window test draws them
  libxcb1-dev         # a window test asks the X server which window it shows at a point
  libsqlite3-dev libsqlitecpp-dev
  libblas-dev liblapack-dev
  libsuitesparse-dev  # KLU: the sparse factorisation of the implicit methods' Newton matrices
  libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsundials-dev     # CVODE beside the engine's stiff methods in bench/cvode_plant_bench
  clang-format        # CI checks the style of every C++ file (scripts/check-format.sh)
  poppler-utils       # pdftotext: a window test reads a printed report's PDF back as text
)
if [ "${1:-}" = "--fuzz" ]; then
  packages=(clang libclang-rt-14-dev llvm-14)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
