#!/usr/bin/env python3
"""Runs a works as a coupled start, as a person would from the command line, on a method
and a pair of tolerances, and judges every saved line of every results file it writes
(streams and units) against a tight run of the same works: for each column, the worst
|y - yref| / (atol + rtol max |yref|), the largest value the column takes over the tight
run, with the time and the file where it lies; and every value below -atol where the
tight run's column holds none.

  along_the_run.py FOLDER METHOD RTOL ATOL [--works W --run R --start 'YYYY-MM-DD HH:MM']
                   [--hours 48] [--tight-method 21 --tight-tol 1e-10] [--cache DIR] [--keep DIR]
                   [--no-tight]

FOLDER holds a works database (works.mdb, or works.mdb.gz) and the influent profiles its
run reads. The new run is made from run R of works W (its stored start), 48 h in quarter
hours. The tight run is made once and kept in the cache folder (default: FOLDER's name
under $TMPDIR/along-the-run). Exit status 0 when every column lies within ten tolerances
and nothing lies below -atol where the tight run has nothing there; 1 otherwise; 2 when
the run did not complete. With --no-tight the new run alone is made and its processor time
printed, with nothing judged (for timing long runs).
"""
import argparse
import gzip
import os
import shutil
import subprocess
import sys
import tempfile
from datetime import datetime, timedelta

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
VELDA = os.path.join(ROOT, "build", "bin", "velda")
# The works of the folders of works that go wrong along the run: works, run and start.
KNOWN = {
    "tank_many": (2, 1, "2026-01-01 00:00"),
    "bal_near0": (1, 1, "2027-01-02 00:00"),
    "cass2h": (1, 1, "2026-12-31 00:00"),
    "sludge_sched": (1, 1, "2027-01-02 00:00"),
    "dig_pulse": (1, 2, "2026-12-31 00:00"),
}
NEW_RUN = 900


def prepare(folder, where, works, run, method, rtol, atol):
    os.makedirs(where, exist_ok=True)
    for name in os.listdir(folder):
        source = os.path.join(folder, name)
        if not os.path.isfile(source):
            continue
        if name.endswith(".mdb.gz"):
            with gzip.open(source, "rb") as i, open(os.path.join(where, name[:-3]), "wb") as o:
                shutil.copyfileobj(i, o)
        else:
            shutil.copyfile(source, os.path.join(where, name))
    database = [n for n in os.listdir(where) if n.lower().endswith(".mdb")]
    if len(database) != 1:
        sys.exit("no works database in " + folder)
    import sqlite3

    db = sqlite3.connect(os.path.join(where, database[0]))
    db.execute(
        "UPDATE Run SET IntegrationMethod = ?, RelativeTolerance = ?, AbsoluteTolerance = ? "
        "WHERE WorksID = ? AND ID = ?",
        (method, rtol, atol, works, run),
    )
    db.commit()
    db.close()
    return database[0]


def run_works(folder, where, works, run, start, hours, method, rtol, atol):
    database = prepare(folder, where, works, run, method, rtol, atol)
    begin = datetime.strptime(start, "%Y-%m-%d %H:%M")
    end = begin + timedelta(hours=hours)
    with open(os.path.join(where, "run.pfs"), "w") as f:
        f.write(
            "[VELDA_SIMULATION_BLOCK]\n"
            f"  DATABASE_NAME = '{database}'\n  WORK_ID = {works}\n  RUN_ID = {NEW_RUN}\n"
            f"  OLD_RUN = {run}\n  START_CODE = 0\n  CLOSE_ACTION = -1\n  RUN_ACTION = -1\n"
            f"  START_DATE = # {begin:%Y-%m-%d %H:%M} #\n  END_DATE = # {end:%Y-%m-%d %H:%M} #\n"
            "  INPUT_INTERVAL = 0.25\n  OUTPUT_INTERVAL = 0.25\nEndSect\n"
        )
    with open(os.path.join(where, "run.ini"), "w") as f:
        f.write("[IMS_PROGRAM_EXECUTION]\n   [EXECUTION_BLOCK]\n      PROCESS = 'VELDA', 'run.pfs'\n"
                "   EndSect\nEndSect\n")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=where, XDG_CONFIG_HOME=where)
    t0 = os.times()
    done = subprocess.run(
        [VELDA, "FILE=" + os.path.join(where, "run.ini"), "RUN=" + os.path.join(where, "run.pfs")],
        cwd=where, env=env, capture_output=True, text=True)
    t1 = os.times()
    cpu = (t1.children_user - t0.children_user) + (t1.children_system - t0.children_system)
    return done.returncode, done.stdout + done.stderr, cpu


def results_files(where, works):
    prefix = "%03X%02X" % (works, NEW_RUN) if NEW_RUN <= 255 else "%03X%04X" % (works, NEW_RUN)
    return sorted(n for n in os.listdir(where) if n.upper().startswith(prefix) and "." in n)


def read(path):
    rows = []
    with open(path) as f:
        for line in f:
            fields = [x.strip() for x in line.strip().strip(",").split(",")]
            if not fields or fields == [""]:
                continue
            rows.append([float(x) if x else 0.0 for x in fields])
    return rows


def judge(where, tight, works, rtol, atol, show):
    worst = 0.0
    faults = []
    report = []
    for name in results_files(tight, works):
        a_path = os.path.join(where, name)
        if not os.path.exists(a_path):
            faults.append(f"{name}: not written")
            continue
        a, b = read(a_path), read(os.path.join(tight, name))
        if not b:
            continue
        if len(a) != len(b):
            faults.append(f"{name}: {len(a)} lines against {len(b)}")
            continue
        columns = max(len(r) for r in b)
        largest = [0.0] * columns
        least = [0.0] * columns
        for r in b:
            for j, v in enumerate(r):
                largest[j] = max(largest[j], abs(v))
                least[j] = min(least[j], v)
        for j in range(1, columns):
            most, at, pair = 0.0, None, None
            below, belowAt = 0.0, None
            scale = atol + rtol * largest[j]
            for ra, rb in zip(a, b):
                if j >= len(ra) or j >= len(rb):
                    continue
                e = abs(ra[j] - rb[j]) / scale
                if e > most:
                    most, at, pair = e, ra[0], (ra[j], rb[j])
                if ra[j] < -atol and not (least[j] < -atol) and ra[j] < below:
                    below, belowAt = ra[j], ra[0]
            worst = max(worst, most)
            if most > 10:
                faults.append(f"{name} column {j + 1}: {most:.3g} tolerances off at {at} h "
                              f"({pair[0]:.7g} against {pair[1]:.7g})")
            if belowAt is not None:
                faults.append(f"{name} column {j + 1}: {below:.4g} at {belowAt} h, "
                              f"the tight run's least {least[j]:.4g}")
            if show and most > 1:
                report.append((most, f"  {name} col {j + 1}: {most:.3g} at {at} h "
                                     f"({pair[0]:.7g} vs {pair[1]:.7g}, max {largest[j]:.4g})"))
    for _, line in sorted(report, reverse=True)[:show]:
        print(line)
    return worst, faults


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("folder")
    p.add_argument("method", type=int)
    p.add_argument("rtol", type=float)
    p.add_argument("atol", type=float)
    p.add_argument("--works", type=int)
    p.add_argument("--run", type=int)
    p.add_argument("--start")
    p.add_argument("--hours", type=float, default=48)
    p.add_argument("--tight-method", type=int, default=21)
    p.add_argument("--tight-tol", type=float, default=1e-10)
    p.add_argument("--cache")
    p.add_argument("--keep")
    p.add_argument("--show", type=int, default=8, help="columns shown, worst first")
    p.add_argument("--no-tight", action="store_true", help="make the new run alone, judge nothing")
    args = p.parse_args()
    folder = os.path.abspath(args.folder)
    name = os.path.basename(folder.rstrip("/"))
    works, run, start = KNOWN.get(name, (None, None, None))
    works = args.works or works
    run = args.run or run
    start = args.start or start
    if not (works and run and start):
        sys.exit("name the works, run and start (--works, --run, --start)")
    base = os.environ.get("TMPDIR", "/tmp")
    cache = args.cache or os.path.join(base, "along-the-run",
                                       f"{name}-{args.tight_method}-{args.tight_tol:g}-{args.hours:g}")
    if not args.no_tight and not os.path.exists(os.path.join(cache, "done")):
        shutil.rmtree(cache, ignore_errors=True)
        rc, said, cpu = run_works(folder, cache, works, run, start, args.hours, args.tight_method,
                                  args.tight_tol, args.tight_tol)
        if rc != 0:
            sys.exit(f"the tight run did not complete:\n{said[-2000:]}")
        open(os.path.join(cache, "done"), "w").close()
        print(f"tight run: method {args.tight_method} at {args.tight_tol:g}, {cpu:.2f} s")
    where = args.keep or tempfile.mkdtemp(prefix="along-the-run-")
    rc, said, cpu = run_works(folder, where, works, run, start, args.hours, args.method, args.rtol, args.atol)
    label = f"{name} method {args.method} at {args.rtol:g}/{args.atol:g}"
    if rc != 0:
        lines = [l for l in said.splitlines() if l.strip() and not l.startswith("simulated")]
        print(f"{label}: stopped, {cpu:.2f} s: " + " | ".join(lines[-6:])[:1500])
        if not args.keep:
            shutil.rmtree(where, ignore_errors=True)
        return 2
    if args.no_tight:
        print(f"{label}: completed, {cpu:.2f} s")
        if not args.keep:
            shutil.rmtree(where, ignore_errors=True)
        return 0
    worst, faults = judge(where, cache, works, args.rtol, args.atol, args.show)
    print(f"{label}: completed, {cpu:.2f} s, worst {worst:.3g} tolerances, {len(faults)} faults")
    for f in faults[:12]:
        print("  FAULT " + f)
    if not args.keep:
        shutil.rmtree(where, ignore_errors=True)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
