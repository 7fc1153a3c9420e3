#!/usr/bin/env python3
"""Writes the benchmark's influents as influent profiles of kind 0.

A line of kind 0: time (h), flow (m3/h), temperature, pH, then the 44 standard
determinands of a stream record (its elements 4 to 47), ", " between values and
CR LF at the end. The benchmark's components map onto the stream record as the
engine's benchmark plant reads them: soluble and particulate inert COD, soluble
and particulate biodegradable COD (the heterotrophs counted with the particulate),
volatile solids as 0.75 of the particulate COD, the biomass as solids, and the
nitrogen forms (the particulate organic nitrogen with the biomass nitrogen in it).

Usage:
  make_influent_profile.py dry_weather_influent.csv dry.inf constant.inf
writes dry.inf, the 14 days of dry weather twice over (28 days, the second pass
336 h after the first), and constant.inf, the benchmark's constant influent (the
flow-weighted averages of the dry weather) for 200 days.

The benchmark reads its file piecewise linear and holds the last row (a quarter of
an hour before the end of the 14 days) to the end of the pass; a pass that follows
starts again from the first row. A profile is read piecewise linear too, and each
run interval takes the values at its two ends, so a profile has one value at the
moment between two passes, where the benchmark has two: the last row held and the
first row again. That moment gets their mean, which over the half hour about it
delivers the water and the loads that the benchmark's jump does; the last pass
ends with its last row held.
"""
import sys

COD_PER_SOLIDS = 4.0 / 3.0
I_XB = 0.08  # nitrogen of biomass COD: the stream's particulate organic nitrogen holds it
PASSES = 2
PASS_HOURS = 336.0

# The constant influent: S_I, S_S, X_I, X_S, X_BH, X_BA, X_P, S_O, S_NO, S_NH,
# S_ND, X_ND, S_ALK, TSS, flow (m3/d), temperature.
CONSTANT = [30, 69.5, 51.2, 202.32, 28.17, 0, 0, 0, 0, 31.56, 6.95, 10.59, 7, 211.2675, 18446, 15]


def line(hours, row):
    SI, SS, XI, XS, XBH, XBA, XP, SO, SNO, SNH, SND, XND, SALK = row[:13]
    flow, temperature = row[14], row[15]
    std = [0.0] * 44  # std[n - 1] is stream element n + 3
    def put(element, value):
        std[element - 4] = value
    put(5, SS)                                   # soluble BOD (COD)
    put(6, SI)                                   # soluble inert COD
    put(7, XS + XBH + XBA)                       # particulate BOD (COD)
    put(8, XI + XP)                              # particulate inert COD
    put(9, (XI + XS + XBH + XBA + XP) / COD_PER_SOLIDS)  # volatile solids
    put(11, SNH)
    put(12, SNO)
    put(13, SND)
    put(14, XND + I_XB * (XBH + XBA))            # particulate organic N, biomass N too
    put(16, SO)
    put(21, XBA / COD_PER_SOLIDS)                # volatile autotrophs
    put(23, XBH / COD_PER_SOLIDS)                # volatile heterotrophs
    put(29, SALK)
    values = [hours, flow / 24.0, temperature, 7.0] + std
    return ", ".join(f"{v:.7g}" for v in values)


def main(source, dry, constant):
    rows = []
    with open(source) as f:
        for text in f:
            text = text.strip()
            if text:
                v = [float(x) for x in text.split(",")]
                rows.append((v[0] * 24.0, v[1:17]))
    first, last = rows[0][1], rows[-1][1]
    between = [(a + b) / 2 for a, b in zip(last, first)]
    with open(dry, "w", newline="") as out:
        for p in range(PASSES):
            for k, (hours, row) in enumerate(rows):
                if p > 0 and k == 0:
                    row = between
                out.write(line(p * PASS_HOURS + hours, row) + "\r\n")
        out.write(line(PASSES * PASS_HOURS, last) + "\r\n")
    with open(constant, "w", newline="") as out:
        for hours in (0.0, 24.0 * 200):
            out.write(line(hours, CONSTANT) + "\r\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3])
