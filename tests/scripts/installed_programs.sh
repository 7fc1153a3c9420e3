#!/usr/bin/env bash
# The installed tree's programs start: installs the build into a scratch prefix and,
# from there, finds every library each installed program and library needs, prints
# velda's usage, serves a client on velda -SERVER's socket (the client compiled
# against the installed coupling library, as docs/coupling.md shows), and starts the
# database copy utility (offscreen).
#   installed_programs.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velda-installed.XXXXXX")
server=
copier=
cleanup() {
  [ -n "$server" ] && kill "$server" 2> /dev/null || true
  [ -n "$copier" ] && kill -9 "$copier" 2> /dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "installed_programs: $*" >&2
  exit 1
}
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" > "$scratch/install.log"
# The programs' settings and data are the scratch folder's, never the machine's.
export VELDA_INI=$scratch/velda.ini XDG_DATA_HOME=$scratch/data XDG_CONFIG_HOME=$scratch/config
export QT_QPA_PLATFORM=offscreen

# Every program and library resolves what it links from the installed tree or the system.
for file in "$prefix"/bin/* "$prefix"/lib/*.so; do
  missing=$(ldd "$file" 2>&1 | grep "not found" || true)
  [ -z "$missing" ] || fail "$(basename "$file") cannot find: $missing"
done
for program in velda dbcopy aerationcalc tracer oxsat; do
  [ -x "$prefix/bin/$program" ] || fail "$program is not installed"
done
for library in libvelda32v5.so libvelda_user.so libveskplant.so; do
  [ -f "$prefix/lib/$library" ] || fail "$library is not installed beside the programs"
done

# The sample works with what docs/coupling.md names beside it: the influent profiles its runs
# read, the finished run 3's results files and the coupled start's two files.
for file in SAMPLE.MDB bsm1_dry_weather.inf bsm1_constant.inf 00103001.fl5 00103006.fl5 00103001.ASA \
            benchmark_coupling.ini benchmark_run.pfs; do
  [ -f "$prefix/share/velda/samples/$file" ] || fail "the installed samples hold no $file"
done

# velda --help: its usage, from the installed program.
usage=$("$prefix/bin/velda" --help) || fail "velda --help ended with status $?"
grep -q "velda -SERVER\|velda --batch" <<< "$usage" || fail "velda --help printed: $usage"

# velda -SERVER: its socket answers a client of the installed library.
export XDG_RUNTIME_DIR=$scratch/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir "$scratch/client"
cp "$prefix/share/velda/samples/SAMPLE.MDB" "$scratch/client/"
cat > "$scratch/client/ask.c" << 'EOF'
#include <stdio.h>
#include "velda_coupling_client.h"
int main(int argc, char** argv)
{
    int32_t status = 0;
    velda_client* c = velda_client_connect(argv[1], &status);
    if (c == NULL) {
        fprintf(stderr, "no connection: %d\n", status);
        return 1;
    }
    status = velda_remote_set_database(c, argv[2]);
    if (status == 0)
        status = velda_remote_set_works(c, 1);
    if (status != 0)
        fprintf(stderr, "%d %s\n", status, velda_client_last_message(c));
    velda_client_end_server(c);
    velda_client_close(c);
    return status == 0 ? 0 : 1;
}
EOF
cc -std=c99 -Wall -I "$prefix/include/velda" "$scratch/client/ask.c" -L "$prefix/lib" -lvelda_coupling \
   -Wl,-rpath,"$prefix/lib" -o "$scratch/client/ask"
"$prefix/bin/velda" -SERVER > "$scratch/server.out" 2>&1 &
server=$!
socket=
for _ in $(seq 1 200); do
  socket=$(sed -n 's/^VELDA_SOCKET=//p' "$scratch/server.out")
  [ -n "$socket" ] && break
  kill -0 "$server" 2> /dev/null || fail "velda -SERVER ended: $(cat "$scratch/server.out")"
  sleep 0.05
done
[ -n "$socket" ] || fail "velda -SERVER named no socket: $(cat "$scratch/server.out")"
"$scratch/client/ask" "$socket" "$scratch/client/SAMPLE.MDB" || fail "the server did not serve the client"
wait "$server" || fail "velda -SERVER ended with status $?: $(cat "$scratch/server.out")"
server=

# dbcopy: started, its main makes its application (Qt loads the offscreen platform for it).
"$prefix/bin/dbcopy" > "$scratch/dbcopy.out" 2>&1 &
copier=$!
started=
for _ in $(seq 1 200); do
  if ! kill -0 "$copier" 2> /dev/null; then
    status=0
    wait "$copier" || status=$?
    copier=
    [ "$status" -ne 127 ] || fail "dbcopy did not start: $(cat "$scratch/dbcopy.out")"
    started=yes
    break
  fi
  if grep -q "libqoffscreen" "/proc/$copier/maps" 2> /dev/null; then
    started=yes
    break
  fi
  sleep 0.05
done
[ -n "$started" ] || fail "dbcopy did not start: $(cat "$scratch/dbcopy.out")"
echo "installed programs start from $prefix"
