#!/usr/bin/env bash
# The main job: installs what the build needs, builds the deliverables it runs (the
# engine, its plug-ins, the front end and the sample works database; the test
# programs and benchmarks are left to scripts/run-tests.sh, which builds them in the
# same folder with the same configuration) and runs the sample works (the benchmark
# plant with the benchmark's data, the 14 days of dry weather twice from its stored
# steady state) as a coupled run from the command line, without a window:
#   velda FILE='benchmark_coupling.ini' RUN='benchmark_run.pfs'
# The run's folder (build/example) then holds the saved run in SAMPLE.MDB, the
# stream and unit results files and the coupling's output data file; the
# effluent's averages and quality index over days 7 to 14 of the second pass,
# read from its stream results file beside the benchmark's figures (the plant with this
# program's layered settler, and the benchmark's standard settler), end the job.
# Each phase says when it starts and how long it took.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
started=$SECONDS

phase() {  # phase NAME COMMAND...: runs the command and reports how long it took
  local name=$1 start=$SECONDS
  shift
  echo "run-example: $name..."
  "$@"
  echo "run-example: $name took $((SECONDS - start)) s"
}

phase "installing the packages" bash "$root/scripts/install-deps.sh"
phase "building the engine, the plug-ins, the front end and the sample works database" \
  bash "$root/scripts/build.sh" build -- velda32v5 velda_user veskplant velda velda_data

# A fresh copy of the sample works database and its influent profile, with the
# coupling files that name them (the project file names the database from its
# own folder, and the results files are written beside the database).
run="$root/build/example"
rm -rf "$run"
mkdir -p "$run"
cp "$root/build/share/velda/samples/SAMPLE.MDB" "$root/build/share/velda/samples/bsm1_dry_weather.inf" "$run/"
cp "$root/data/samples/benchmark_coupling.ini" "$root/data/samples/benchmark_run.pfs" "$run/"

phase "running the sample works (28 days)" env QT_QPA_PLATFORM=offscreen \
  "$root/build/bin/velda" FILE="$run/benchmark_coupling.ini" RUN="$run/benchmark_run.pfs"

# The effluent is link 5 of works 1; run 2 is the coupled run: 00102005.fl5.
# Its fields: hours, flow (m3/h), temperature, pH, then the 44 determinands in
# mg/l: 2 readily biodegradable COD (S_S), 3 soluble inert COD (S_I), 4
# particulate degradable COD (X_S + X_BH + X_BA), 5 particulate inert COD (X_I +
# X_P), 6 and 7 volatile and non-volatile solids, 8 ammonia, 9 nitrate, 10 and 11
# soluble and particulate organic nitrogen (the biomass nitrogen in it), 18 and 20 the autotrophs and
# heterotrophs as solids (COD 4/3 of them). Days 7 to 14 of the second pass are
# hours 504 to 672, every 15 minutes; the averages are flow-weighted and the
# quality index is the benchmark's (kg of pollution units a day), the integrals over
# the days summed by the trapezoidal rule (the first and last lines at half weight).
effluent="$run/00102005.fl5"
echo
echo "Effluent of the benchmark plant, days 7 to 14 of the second pass of the dry weather"
echo "(from $(basename "$effluent")), beside the benchmark plant's open-loop figures"
echo "(data/samples/benchmark_data.md): the reference is the benchmark plant with the layered"
echo "settler of this program (each particulate carried layer by layer), integrated over the"
echo "same 15-minute results steps; the standard figures are the benchmark's with its standard"
echo "settler (only the suspended solids carried per layer, the outflows given the feed's"
echo "particulate composition), averaged over the same 15-minute steps:"
awk -F',' '
  { for (i = 1; i <= NF; i++) gsub(/[ \r]/, "", $i) }
  $1 + 0 >= 504 - 1e-6 && $1 + 0 <= 672 + 1e-6 {
    if (n > 0) dt = $1 - last
    last = $1; n++
    w = ($1 + 0 < 504 + 1e-6 || $1 + 0 > 672 - 1e-6) ? 0.5 : 1
    q = w * $2; SS = $6; SI = $7; XP = $8; XI = $9; TSS = $10 + $11; NH = $12; NO = $13; ND = $14; XND = $15
    XB = ($22 + $24) * 4 / 3
    COD = SS + SI + XP + XI
    BOD = 0.25 * (SS + XP - XB + 0.92 * XB)
    TKN = NH + ND + XND + 0.06 * XI
    sq += q; s["S_NH"] += q * NH; s["TN"] += q * (TKN + NO); s["TKN"] += q * TKN; s["S_NO"] += q * NO
    s["COD"] += q * COD; s["BOD5"] += q * BOD; s["TSS"] += q * TSS
    eqi += q * (2 * TSS + COD + 30 * TKN + 10 * NO + 2 * BOD)
  }
  END {
    if (n < 2) { print "  no results lines for days 21 to 28"; exit 1 }
    split("S_NH TN TKN S_NO COD BOD5 TSS", names, " ")
    ref["S_NH"] = 4.4525; ref["TN"] = 15.4129; ref["TKN"] = 6.43390; ref["S_NO"] = 15.4129 - 6.43390
    ref["COD"] = 48.3041; ref["TSS"] = 13.0062; refEQI = 6549.17
    std["S_NH"] = 4.7618; std["TN"] = 15.5704; std["TKN"] = 6.7478; std["S_NO"] = 15.5704 - 6.7478
    std["COD"] = 48.2959; std["TSS"] = 12.9917; stdEQI = 6690.67
    printf "  %-6s %12s %12s %11s %12s %11s\n", "", "this run", "reference", "difference", "standard", "difference"
    for (k = 1; k <= 7; k++) {
      name = names[k]; v = s[name] / sq
      if (name in ref)
        printf "  %-6s %12.4f %12.4f %+11.2e %12.4f %+11.2e  mg/l\n", name, v, ref[name], (v - ref[name]) / ref[name],
               std[name], (v - std[name]) / std[name]
      else
        printf "  %-6s %12.4f %12s %11s %12s %11s  mg/l\n", name, v, "-", "", "-", ""
    }
    e = eqi * dt / 1000 / 7
    printf "  %-6s %12.2f %12.2f %+11.2e %12.2f %+11.2e  kg/d\n", "EQI", e, refEQI, (e - refEQI) / refEQI,
           stdEQI, (e - stdEQI) / stdEQI
    print "  (S_NO is TN less TKN in both; BOD5 has neither figure.) The standard figures differ"
    print "  by the settler alone: in the standard settler the effluent and return sludge take the"
    print "  particulate composition of the mixed liquor of the moment, in the layered one that of"
    print "  what has stayed in its layers. The same run with the outflows given the composition"
    print "  of the feed gives the standard figures within 1e-5 (test BenchmarkStandardSettler.*)."
  }' "$effluent"
echo
echo "run-example: the whole job took $((SECONDS - started)) s"
