#!/usr/bin/env bash
# An installed tree, as a client outside the source tree meets it: installs the build
# into a scratch prefix, compiles the example clients there with the compile line of
# docs/coupling.md, with pkg-config and with the CMake package, and runs them on a copy
# of the installed sample works; the library has a versioned soname and exports its
# velda_* calls alone.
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

fail() { echo "installed_client.sh: $*" >&2; exit 1; }
lib=$PREFIX/lib/libvelda_coupling.so
# The soname carries the interface's version; the library exports the headers' calls alone.
soname=$(readelf -d "$lib" | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p')
[ "$soname" = libvelda_coupling.so.1 ] || fail "the soname is '$soname'"
others=$(nm -D --defined-only "$lib" | awk '{print $3}' | grep -v '^velda_' || true)
[ -z "$others" ] || fail "the library exports more than its velda_* calls: $(head -5 <<< "$others")"
calls=$(nm -D --defined-only "$lib" | awk '{print $3}' | grep -c '^velda_')
# The pages the library's messages name are installed with it.
for page in coupling.md running.md; do
  [ -s "$PREFIX/share/doc/velda/$page" ] || fail "share/doc/velda/$page, which the messages name, is not installed"
done
for header in velda_coupling_api.h velda_openmi_api.h velda_coupling_client.h velda_openmi_client.h; do
  for call in $(grep -o '\bvelda_[a-z_0-9]*(' "$PREFIX/include/velda/$header" | tr -d '(' | sort -u); do
    nm -D --defined-only "$lib" | awk '{print $3}' | grep -qx "$call" || fail "$header declares $call, which the library does not export"
  done
done

# pkg-config, from the installed tree alone.
if command -v pkg-config > /dev/null; then
  export PKG_CONFIG_PATH=$PREFIX/lib/pkgconfig
  # shellcheck disable=SC2046
  cc -std=c99 -Wall "$source/examples/coupling_client.c" $(pkg-config --cflags --libs velda_coupling) \
     -o "$scratch/client/coupling_client_pc"
  "$scratch/client/coupling_client_pc" "$PREFIX/share/velda" "$PREFIX/lib" "$scratch/client/SAMPLE.MDB" 4 nosave
fi

# The CMake package: find_package(velda_coupling) and its target velda::coupling.
mkdir -p "$scratch/cmake_client"
cat > "$scratch/cmake_client/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project(openmi_client_of_the_installed_tree C)
find_package(velda_coupling 1 REQUIRED)
add_executable(openmi_client "$source/examples/openmi_client.c")
target_link_libraries(openmi_client PRIVATE velda::coupling)
set_target_properties(openmi_client PROPERTIES BUILD_RPATH "$PREFIX/lib")
CMAKE
cmake -S "$scratch/cmake_client" -B "$scratch/cmake_client/build" -DCMAKE_PREFIX_PATH="$PREFIX" > "$scratch/cmake.log" \
  || { cat "$scratch/cmake.log" >&2; fail "the CMake package was not found"; }
cmake --build "$scratch/cmake_client/build" > "$scratch/cmake_build.log" \
  || { cat "$scratch/cmake_build.log" >&2; fail "the client of the CMake package did not build"; }
"$scratch/cmake_client/build/openmi_client" "$PREFIX/share/velda" "$PREFIX/lib" "$scratch/client/SAMPLE.MDB" 4 nosave
echo "installed_client.sh: $calls velda_* calls exported, soname $soname"
