#!/usr/bin/env python3
"""Builds the process-type catalogue and its symbol pictures from process_types.tsv.

Writes data/dialogs/process_types.sql (tables ProcessType and ProcessPicture of
the dialog databases) and one SVG file per symbol picture, data/symbols/N.svg,
where N is the picture's resource number: the type code plus the picture's
offset. The connection points stored in ProcessPicture are the points where the
pictures draw their inlet and outlet markers, so the two always agree.

Run it after editing the catalogue; "--check" only compares and fails when the
files in the tree are not what the catalogue gives.

Picture sets, by the group of the type code:
  influent inputs   classic 1-4 (type + 2..5), new style 5-8 (type + 30002..30005):
                    the four quarter turns of the symbol
  four-way symbols  classic 1-4 (type + 2..5), new style 5-8 (type + 6..9): quarter turns
  overflows         classic 1-8 (type + 2..9): quarter turns, then the quarter turns of
                    the mirrored symbol; new style 9-12 (type + 10..13): quarter turns
  two-way symbols   classic 1-2 (type + 2, 3), new style 3-4 (type + 4, 5): as drawn, mirrored
  all other types   classic 1 (type + 2), new style 2 (type + 4)
"""

import os
import sys
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.dirname(HERE)
SOURCE = os.path.join(HERE, "process_types.tsv")
SQL_FILE = os.path.join(DATA, "dialogs", "process_types.sql")
SYMBOLS = os.path.join(DATA, "symbols")

INFLUENT_INPUTS = {0, 5, 10, 15, 60}
FOUR_WAY = {5200, 5300, 5600, 10000, 10050, 10100, 10150, 10200, 10300, 10400, 10425, 10450,
            10500, 10550, 10800, 10900, 11000}
OVERFLOWS = {10600, 10650}
TWO_WAY = {2750, 10700}
KINDS = {"L": 0, "G": 1, "R": 2}

FILL = {
    "source": "#2e7fd0", "tank": "#3f8f9f", "round": "#4a7fb5", "filter": "#6b8e23",
    "reactor": "#2f9e6e", "gas": "#c98a1b", "thermal": "#c4572a", "control": "#7a5fa8",
    "element": "#4f6d8a", "outlet": "#3a6ea5",
}


def read_catalogue():
    types = []
    with open(SOURCE, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 10:
                sys.exit(f"{SOURCE}:{number}: expected 10 fields, found {len(fields)}")
            code, name, shape, label = int(fields[0]), fields[1], fields[2], fields[3]
            if shape not in FILL:
                sys.exit(f"{SOURCE}:{number}: unknown shape {shape}")
            connectors = []
            for text in fields[4:]:
                if text.lower() == "none":
                    connectors.append(None)
                    continue
                connector, _, kind = text.rpartition("/")
                if kind not in KINDS or not connector:
                    sys.exit(f"{SOURCE}:{number}: connector {text!r} is not name/L, name/G or name/R")
                connectors.append((connector, KINDS[kind]))
            types.append({"code": code, "name": name, "shape": shape, "label": label,
                          "inlets": connectors[:3], "outlets": connectors[3:]})
    codes = [t["code"] for t in types]
    if codes != sorted(set(codes)):
        sys.exit(f"{SOURCE}: type codes must be unique and ascending")
    return types


def size_of(t):
    code = t["code"]
    if code in INFLUENT_INPUTS or code in FOUR_WAY or code in OVERFLOWS:
        return 32, 32
    if t["shape"] == "control":
        return 40, 40
    return 48, 40


# Each picture: (number, resource, classic, quarter turns, mirrored).
def pictures_of(code):
    if code in INFLUENT_INPUTS:
        return ([(n, code + 1 + n, True, n - 1, False) for n in range(1, 5)] +
                [(n, code + 29997 + n, False, n - 5, False) for n in range(5, 9)])
    if code in FOUR_WAY:
        return ([(n, code + 1 + n, True, n - 1, False) for n in range(1, 5)] +
                [(n, code + 1 + n, False, n - 5, False) for n in range(5, 9)])
    if code in OVERFLOWS:
        return ([(n, code + 1 + n, True, (n - 1) % 4, n > 4) for n in range(1, 9)] +
                [(n, code + 1 + n, False, n - 9, False) for n in range(9, 13)])
    if code in TWO_WAY:
        return [(1, code + 2, True, 0, False), (2, code + 3, True, 0, True),
                (3, code + 4, False, 0, False), (4, code + 5, False, 0, True)]
    return [(1, code + 2, True, 0, False), (2, code + 4, False, 0, False)]


def base_points(connectors, x, height):
    present = [k for k, c in enumerate(connectors) if c is not None]
    points = [None, None, None]
    for i, k in enumerate(present):
        points[k] = (x, round(height * (i + 1) / (len(present) + 1)))
    return points


def place(point, width, height, turns, mirrored):
    x, y = point
    if mirrored:
        x = width - x
    for _ in range(turns):
        x, y = width - y, x  # a quarter turn clockwise of a square picture
    return x, y


def connection_points(t, turns, mirrored):
    width, height = size_of(t)
    inlets = base_points(t["inlets"], 0, height)
    outlets = base_points(t["outlets"], width, height)
    def moved(points):
        return [place(p, width, height, turns, mirrored) if p else None for p in points]
    return moved(inlets), moved(outlets)


def outline(shape, w, h, stroke, fill):
    style = f'fill="{fill}" stroke="{stroke}" stroke-width="1.5"'
    if shape == "source":
        return f'<polygon points="4,7 {w - 11},7 {w - 4},{h / 2} {w - 11},{h - 7} 4,{h - 7}" {style}/>'
    if shape == "round":
        return (f'<ellipse cx="{w / 2}" cy="{h / 2 - 2}" rx="{w / 2 - 5}" ry="{h / 2 - 9}" {style}/>'
                f'<path d="M{w / 2 - 6},{h - 11} L{w / 2},{h - 4} L{w / 2 + 6},{h - 11}" {style}/>')
    if shape == "filter":
        hatch = "".join(f'<line x1="{x}" y1="{h - 6}" x2="{x + 8}" y2="6" stroke="{stroke}" stroke-width="1"/>'
                        for x in range(10, w - 12, 9))
        return f'<rect x="4" y="6" width="{w - 8}" height="{h - 12}" {style}/>{hatch}'
    if shape == "reactor":
        bubbles = "".join(f'<circle cx="{x}" cy="{h - 10}" r="1.8" fill="none" stroke="{stroke}" stroke-width="1"/>'
                          for x in range(12, w - 8, 8))
        return f'<rect x="4" y="6" width="{w - 8}" height="{h - 12}" {style}/>{bubbles}'
    if shape == "gas":
        return (f'<path d="M4,{h - 6} L4,14 Q{w / 2},-2 {w - 4},14 L{w - 4},{h - 6} Z" {style}/>')
    if shape == "thermal":
        coil = " ".join(f"L{x},{h - 9 if i % 2 else h - 14}" for i, x in enumerate(range(10, w - 8, 5)))
        return (f'<rect x="4" y="6" width="{w - 8}" height="{h - 12}" {style}/>'
                f'<path d="M8,{h - 11} {coil}" fill="none" stroke="{stroke}" stroke-width="1"/>')
    if shape == "control":
        return (f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="5" {style}/>'
                f'<circle cx="{w / 2}" cy="{h - 11}" r="4" fill="none" stroke="{stroke}" stroke-width="1"/>'
                f'<line x1="{w / 2}" y1="{h - 11}" x2="{w / 2 + 3}" y2="{h - 14}" stroke="{stroke}" stroke-width="1"/>')
    if shape == "element":
        return (f'<circle cx="{w / 2}" cy="{h / 2}" r="{w / 2 - 5}" {style}/>'
                f'<path d="M3,{h / 2} L{w - 3},{h / 2} M{w - 8},{h / 2 - 4} L{w - 3},{h / 2} L{w - 8},{h / 2 + 4}" '
                f'fill="none" stroke="{stroke}" stroke-width="1"/>')
    if shape == "outlet":
        return f'<polygon points="4,5 {w - 4},{h / 2} 4,{h - 5}" {style}/>'
    return f'<rect x="4" y="6" width="{w - 8}" height="{h - 12}" {style}/>'


def svg(t, classic, turns, mirrored):
    w, h = size_of(t)
    stroke = "#000000" if classic else "#1b2a38"
    fill = "#ffffff" if classic else FILL[t["shape"]]
    text_colour = "#000000" if classic else "#ffffff"
    transforms = []
    if turns:
        transforms.append(f"rotate({90 * turns} {w / 2} {h / 2})")
    if mirrored:
        transforms.append(f"translate({w} 0) scale(-1 1)")
    group = f' transform="{" ".join(transforms)}"' if transforms else ""
    label = escape(t["label"])
    font = 8 if len(t["label"]) > 3 else 9
    inlets, outlets = connection_points(t, turns, mirrored)
    markers = []
    for p in inlets:
        if p:
            colour = "#000000" if classic else "#1d4ed8"
            markers.append(f'<circle cx="{p[0]}" cy="{p[1]}" r="2.5" fill="{colour}"/>')
    for p in outlets:
        if p:
            colour = "#ffffff" if classic else "#dc2626"
            markers.append(f'<circle cx="{p[0]}" cy="{p[1]}" r="2.5" fill="{colour}" stroke="#000000" '
                           f'stroke-width="0.8"/>')
    weight = "normal" if classic else "bold"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <title>{escape(t["name"])}</title>\n'
            f'  <g{group}>{outline(t["shape"], w, h, stroke, fill)}</g>\n'
            f'  <text x="{w / 2}" y="{h / 2}" font-family="DejaVu Sans, Arial, sans-serif" font-size="{font}" '
            f'font-weight="{weight}" fill="{text_colour}" text-anchor="middle" dominant-baseline="central">'
            f'{label}</text>\n'
            + "".join(f"  {m}\n" for m in markers) +
            "</svg>\n")


def sql_text(value):
    return "'" + value.replace("'", "''") + "'"


def build(types):
    lines = [
        "-- The process-type catalogue of the dialog databases: one ProcessType row per",
        "-- ProcessTypeCode, and its symbol pictures in ProcessPicture (the n-th row of a",
        "-- type in ascending ID is its picture n; points are offsets within the picture",
        "-- at zoom 1). Made by data/process_types/generate.py from process_types.tsv:",
        "-- edit those and run the script, not this file.",
        "",
        "CREATE TABLE ProcessType (",
        "    ID       INTEGER NOT NULL PRIMARY KEY,",
        "    Name     TEXT NOT NULL,",
        "    NameIn1  TEXT NOT NULL, NameIn2  TEXT NOT NULL, NameIn3  TEXT NOT NULL,",
        "    NameOut1 TEXT NOT NULL, NameOut2 TEXT NOT NULL, NameOut3 TEXT NOT NULL,",
        "    TypeIn1  INTEGER NOT NULL, TypeIn2  INTEGER NOT NULL, TypeIn3  INTEGER NOT NULL,",
        "    TypeOut1 INTEGER NOT NULL, TypeOut2 INTEGER NOT NULL, TypeOut3 INTEGER NOT NULL",
        ");",
        "",
        "CREATE TABLE ProcessPicture (",
        "    ID            INTEGER NOT NULL PRIMARY KEY,",
        "    ProcessTypeID INTEGER NOT NULL,",
        "    XIn1  INTEGER NOT NULL, YIn1  INTEGER NOT NULL, XIn2  INTEGER NOT NULL, YIn2  INTEGER NOT NULL,",
        "    XIn3  INTEGER NOT NULL, YIn3  INTEGER NOT NULL,",
        "    XOut1 INTEGER NOT NULL, YOut1 INTEGER NOT NULL, XOut2 INTEGER NOT NULL, YOut2 INTEGER NOT NULL,",
        "    XOut3 INTEGER NOT NULL, YOut3 INTEGER NOT NULL",
        ");",
        "CREATE INDEX ProcessPicture_Type ON ProcessPicture (ProcessTypeID, ID);",
        "",
    ]
    for t in types:
        names = [c[0] if c else "none" for c in t["inlets"] + t["outlets"]]
        kinds = [str(c[1]) if c else "0" for c in t["inlets"] + t["outlets"]]
        lines.append(f"INSERT INTO ProcessType VALUES ({t['code']}, {sql_text(t['name'])}, "
                     + ", ".join(sql_text(n) for n in names) + ", " + ", ".join(kinds) + ");")
    lines.append("")
    symbols = {}
    picture_id = 0
    for t in types:
        for number, resource, classic, turns, mirrored in pictures_of(t["code"]):
            picture_id += 1
            inlets, outlets = connection_points(t, turns, mirrored)
            values = []
            for p in inlets + outlets:
                values += [str(p[0]), str(p[1])] if p else ["0", "0"]
            lines.append(f"INSERT INTO ProcessPicture VALUES ({picture_id}, {t['code']}, " + ", ".join(values) +
                         f");  -- picture {number}, resource {resource}")
            if resource in symbols:
                sys.exit(f"resource {resource} is drawn twice")
            symbols[resource] = svg(t, classic, turns, mirrored)
    return "\n".join(lines) + "\n", symbols


def main():
    check = "--check" in sys.argv[1:]
    sql, symbols = build(read_catalogue())
    wanted = {SQL_FILE: sql}
    wanted.update({os.path.join(SYMBOLS, f"{r}.svg"): text for r, text in symbols.items()})
    present = {os.path.join(SYMBOLS, n) for n in os.listdir(SYMBOLS) if n.endswith(".svg")} \
        if os.path.isdir(SYMBOLS) else set()
    stale = sorted(present - set(wanted))
    differing = []
    for path, text in wanted.items():
        try:
            with open(path, encoding="utf-8") as f:
                if f.read() == text:
                    continue
        except FileNotFoundError:
            pass
        differing.append(path)
    if check:
        for path in differing:
            print(f"out of date: {os.path.relpath(path, DATA)}")
        for path in stale:
            print(f"not in the catalogue: {os.path.relpath(path, DATA)}")
        return 1 if differing or stale else 0
    os.makedirs(SYMBOLS, exist_ok=True)
    for path in differing:
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(wanted[path])
    for path in stale:
        os.remove(path)
    print(f"{len(differing)} files written, {len(stale)} removed, {len(symbols)} symbols")
    return 0


if __name__ == "__main__":
    sys.exit(main())
