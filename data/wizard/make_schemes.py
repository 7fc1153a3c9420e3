#!/usr/bin/env python3
"""Writes schemes.sql: the rows of the wizard's template database, one template works
per scheme (works ID = scheme number), each an influent and the scheme's units joined
by the links the works generation names, laid out from the symbols' connector points
(data/dialogs/process_types.sql, picture 1 of each type), and a run 1 whose settings
the new works takes. Run: python3 data/wizard/make_schemes.py > data/wizard/schemes.sql
"""

# Connector offsets (x, y) of picture 1 of each type: inlets, outlets.
PICTURES = {
    0: ([], [(32, 16)]),
    200: ([(0, 20)], [(48, 13), (48, 27)]),
    300: ([(0, 20)], [(48, 20)]),
    400: ([(0, 20)], [(48, 13), (48, 27)]),
    500: ([(0, 13), (0, 27)], [(48, 13), (48, 27)]),
    700: ([(0, 20)], [(48, 10), (48, 20), (48, 30)]),
    1700: ([(0, 20)], [(48, 10), (48, 20), (48, 30)]),
    3100: ([(0, 20)], [(48, 20)]),
}

NAMES = {0: "Influent", 200: "Primary tank", 300: "Trickling filter", 400: "Humus tank",
         500: "Aeration tank", 700: "Final settling tank", 1700: "SBR", 3100: "RBC"}

# Per scheme: the processes (type), then the links (ID, name, from process and outlet,
# to process and inlet; process 0 is no process). Process 1 is the influent.
SCHEMES = {
    1: ("Primary treatment", [0, 200], [
        (1, "Sewage", 1, 1, 2, 1), (2, "Settled sewage", 2, 1, 0, 0), (3, "Primary sludge", 2, 2, 0, 0)]),
    2: ("Activated sludge", [0, 500, 700], [
        (1, "Sewage", 1, 1, 2, 1), (2, "Return sludge", 3, 2, 2, 2), (3, "Mixed liquor", 2, 1, 3, 1),
        (4, "Tank waste", 2, 2, 0, 0), (5, "Effluent", 3, 1, 0, 0), (6, "Waste sludge", 3, 3, 0, 0)]),
    3: ("Trickling filter", [0, 300, 400], [
        (1, "Sewage", 1, 1, 2, 1), (2, "Filter effluent", 2, 1, 3, 1), (3, "Effluent", 3, 1, 0, 0),
        (4, "Humus sludge", 3, 2, 0, 0)]),
    4: ("Primary + activated sludge", [0, 200, 500, 700], [
        (1, "Sewage", 1, 1, 2, 1), (2, "Settled sewage", 2, 1, 3, 1), (3, "Primary sludge", 2, 2, 0, 0),
        (4, "Return sludge", 4, 2, 3, 2), (5, "Mixed liquor", 3, 1, 4, 1), (6, "Tank waste", 3, 2, 0, 0),
        (7, "Effluent", 4, 1, 0, 0), (8, "Waste sludge", 4, 3, 0, 0)]),
    5: ("Primary + trickling filter", [0, 200, 300, 400], [
        (1, "Sewage", 1, 1, 2, 1), (2, "Settled sewage", 2, 1, 3, 1), (3, "Primary sludge", 2, 2, 0, 0),
        (4, "Filter effluent", 3, 1, 4, 1), (5, "Effluent", 4, 1, 0, 0), (6, "Humus sludge", 4, 2, 0, 0)]),
    6: ("Rotating biological contactor", [0, 3100, 400], [
        (1, "Sewage", 1, 1, 2, 1), (2, "RBC effluent", 2, 1, 3, 1), (3, "Effluent", 3, 1, 0, 0),
        (4, "Humus sludge", 3, 2, 0, 0)]),
    7: ("Sequencing batch reactor", [0, 1700], [
        (1, "Sewage", 1, 1, 2, 1), (2, "Decant", 2, 1, 0, 0), (3, "Waste sludge", 2, 2, 0, 0),
        (4, "Bypass", 2, 3, 0, 0)]),
}

X0, DX, Y = 60.0, 140.0, 200.0


def place(index, types):
    if index == 0:  # the influent, its outlet level with the first unit's inlet
        return X0, Y + PICTURES[types[1]][0][0][1] - PICTURES[0][1][0][1]
    return X0 + DX * index, Y


def route(start, end, backwards):
    (x1, y1), (x2, y2) = start, end
    if end is None:
        return None
    if backwards:  # a return: right, down below the symbols, left, up to the inlet
        below = Y + 80
        return [(x1, y1), (x1 + 15, y1), (x1 + 15, below), (x2 - 15, below), (x2 - 15, y2), (x2, y2)]
    if y1 == y2:
        return [(x1, y1), (x2, y2)]
    mid = (x1 + x2) / 2
    return [(x1, y1), (mid, y1), (mid, y2), (x2, y2)]


def free_end(start, outlet):
    x1, y1 = start
    if outlet == 1:
        return [(x1, y1), (x1 + 60, y1)]
    return [(x1, y1), (x1 + 15, y1), (x1 + 15, y1 + 40 + 10 * outlet)]


def main():
    print("-- The wizard's template works, one per scheme (works ID = scheme number). Made by")
    print("-- data/wizard/make_schemes.py: edit that and run it, not this file.")
    for s, (scheme, types, links) in SCHEMES.items():
        print(f"INSERT INTO Works (ID, Name, Zoom, LegendName, FontName, FontSize) VALUES "
              f"({s}, '{scheme}', 1.0, '{scheme}', 'Arial', 8);")
        print(f"INSERT INTO Run (WorksID, ID, Name, StartTime, EndTime, InputTimestep, OutputTimestep, "
              f"NumberOfTimesteps, Finished, IntegrationMethod, RelativeTolerance, AbsoluteTolerance, MaxStepLength, "
              f"MinStepLength, RecycleCalculation, ConvergenceTolerance, NumberOfIterations, AmbientTemperature, "
              f"BODOfVolatileSolids, BODOfBiomass) VALUES ({s}, 1, 'Run 1', '2026-01-01 00:00:00', "
              f"'2026-01-08 00:00:00', 0.25, 1.0, 672, 0, 9, 0.001, 0.001, 0.25, 2.7777778e-07, 0, 0.05, 10, 15.0, "
              f"1.0, 0.5);")
        inNodes = {p: [0, 0, 0] for p in range(1, len(types) + 1)}
        outNodes = {p: [0, 0, 0] for p in range(1, len(types) + 1)}
        node = segment = 0
        rows = []
        for (link, name, frm, outlet, to, inlet) in links:
            px, py = place(frm - 1, types)
            ox, oy = PICTURES[types[frm - 1]][1][outlet - 1]
            start = (px + ox, py + oy)
            if to:
                qx, qy = place(to - 1, types)
                ix, iy = PICTURES[types[to - 1]][0][inlet - 1]
                points = route(start, (qx + ix, qy + iy), to <= frm)
            else:
                points = free_end(start, outlet)
            rows.append(f"INSERT INTO Link VALUES ({s}, {link}, '{name}', {frm}, {outlet}, {to}, {inlet}, 0);")
            first_node = node + 1
            for i, (x, y) in enumerate(points):
                node += 1
                seg_in = segment + i if i > 0 else 0
                seg_out = segment + i + 1 if i < len(points) - 1 else 0
                rows.append(f"INSERT INTO Node VALUES ({s}, {node}, {link}, {x}, {y}, {seg_in}, {seg_out});")
            for i in range(len(points) - 1):
                (x1, y1), (x2, y2) = points[i], points[i + 1]
                rows.append(f"INSERT INTO Segment VALUES ({s}, {segment + i + 1}, {link}, 0, 9, {x1}, {y1}, {x2}, {y2});")
            segment += len(points) - 1
            outNodes[frm][outlet - 1] = first_node
            if to:
                inNodes[to][inlet - 1] = node
        for p, t in enumerate(types, start=1):
            x, y = place(p - 1, types)
            i1, i2, i3 = inNodes[p]
            o1, o2, o3 = outNodes[p]
            print(f"INSERT INTO Process VALUES ({s}, {p}, {t}, 1, 1, 1, '{NAMES[t]}', {x}, {y}, NULL, NULL, -1, "
                  f"'Arial', 8, 0, 0, {i1}, {i2}, {i3}, {o1}, {o2}, {o3}, NULL);")
        for r in rows:
            print(r)


if __name__ == "__main__":
    main()
