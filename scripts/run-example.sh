#!/usr/bin/env bash
# The main job: installs what the build needs, builds every deliverable, and runs
# the sample works (the benchmark plant, 14 days of dry weather) as a coupled run
# from the command line, without a window:
#   velda FILE='benchmark_coupling.ini' RUN='benchmark_run.pfs'
# The run's folder (build/example) then holds the saved run in SAMPLE.MDB, the
# stream and unit results files and the coupling's output data file; a short
# summary of the effluent, read from its stream results file, ends the job.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=RelWithDebInfo

# A fresh copy of the sample works database and its influent profile, with the
# coupling files that name them (the project file names the database from its
# own folder, and the results files are written beside the database).
run="$root/build/example"
rm -rf "$run"
mkdir -p "$run"
cp "$root/build/share/velda/samples/SAMPLE.MDB" "$root/build/share/velda/samples/bsm1_dry_weather.inf" "$run/"
cp "$root/data/samples/benchmark_coupling.ini" "$root/data/samples/benchmark_run.pfs" "$run/"

QT_QPA_PLATFORM=offscreen "$root/build/bin/velda" FILE="$run/benchmark_coupling.ini" RUN="$run/benchmark_run.pfs"

# The effluent is link 5 of works 1; run 2 is the coupled run: 00102005.fl5.
# Its fields: hours, flow (m3/h), temperature, pH, then the 44 determinands
# (1 VFA, 2 and 3 soluble degradable and inert COD, 4 and 5 particulate
# degradable and inert COD, 6 and 7 volatile and non-volatile solids, 8 ammonia,
# 9 nitrate, ...), in mg/l.
effluent="$run/00102005.fl5"
echo
echo "Effluent of the benchmark plant (from $(basename "$effluent"), hourly values of the last 7 days):"
awk -F',' '
  { for (i = 1; i <= NF; i++) gsub(/[ \r]/, "", $i) }
  $1 + 0 > 168 {
    n++; q += $2; cod += $6 + $7 + $8 + $9; ss += $10 + $11; nh += $12; no += $13
    if (n == 1 || $12 > nhmax) nhmax = $12
  }
  END {
    if (n == 0) { print "  no results lines"; exit 1 }
    printf "  %-28s %10.1f m3/d\n", "mean flow", 24 * q / n
    printf "  %-28s %10.2f mg/l\n", "mean COD", cod / n
    printf "  %-28s %10.2f mg/l\n", "mean suspended solids", ss / n
    printf "  %-28s %10.2f mg/l\n", "mean ammonia", nh / n
    printf "  %-28s %10.2f mg/l\n", "highest ammonia", nhmax
    printf "  %-28s %10.2f mg/l\n", "mean nitrate", no / n
  }' "$effluent"
