#!/usr/bin/env bash
# An installed tree, as a client outside the source tree meets it: installs the build
# into a scratch prefix, compiles the example client there with the compile line of
# docs/coupling.md, and runs it on a copy of the installed sample works.
#   installed_client.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velda-installed.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" > "$scratch/install.log"
mkdir -p "$scratch/client"
cp "$prefix/share/velda/samples/SAMPLE.MDB" "$prefix/share/velda/samples/bsm1_dry_weather.inf" \
   "$prefix/share/velda/samples/bsm1_constant.inf" "$scratch/client/"
# The page's line for an installed tree, PREFIX being the installation's prefix.
PREFIX=$prefix
cc -std=c99 -Wall -I "$PREFIX/include/velda" "$source/examples/coupling_client.c" \
   -L "$PREFIX/lib" -lvelda_coupling -Wl,-rpath,"$PREFIX/lib" -o "$scratch/client/coupling_client"
cc -std=c99 -Wall -I "$PREFIX/include/velda" "$source/examples/openmi_client.c" \
   -L "$PREFIX/lib" -lvelda_coupling -Wl,-rpath,"$PREFIX/lib" -o "$scratch/client/openmi_client"
"$scratch/client/coupling_client" "$PREFIX/share/velda" "$PREFIX/lib" "$scratch/client/SAMPLE.MDB" 8 nosave
"$scratch/client/openmi_client" "$PREFIX/share/velda" "$PREFIX/lib" "$scratch/client/SAMPLE.MDB" 8 nosave
