#!/usr/bin/env python3
"""Writes the benchmark's dry-weather influent as an influent profile of kind 0.

A line of kind 0: time (h), flow (m3/h), temperature, pH, then the 44 standard
determinands of a stream record (its elements 4 to 47), ", " between values and
CR LF at the end. The benchmark's components map onto the stream record as the
engine's benchmark plant reads them: soluble and particulate inert COD, soluble
and particulate biodegradable COD (the heterotrophs counted with the particulate),
volatile solids as 0.75 of the particulate COD, the biomass as solids, and the
nitrogen forms. Usage: make_influent_profile.py bsm1/dry_weather_influent.csv out.inf
"""
import sys

COD_PER_SOLIDS = 4.0 / 3.0


def line(row):
    t, SI, SS, XI, XS, XBH, XBA, XP, SO, SNO, SNH, SND, XND, SALK = row[:14]
    flow, temperature = row[15], row[16]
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
    put(14, XND)
    put(16, SO)
    put(21, XBA / COD_PER_SOLIDS)                # volatile autotrophs
    put(23, XBH / COD_PER_SOLIDS)                # volatile heterotrophs
    put(29, SALK)
    values = [t * 24.0, flow / 24.0, temperature, 7.0] + std
    return ", ".join(f"{v:.6g}" for v in values)


def main(source, target):
    with open(source) as f, open(target, "w", newline="") as out:
        for text in f:
            text = text.strip()
            if text:
                out.write(line([float(x) for x in text.split(",")]) + "\r\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
