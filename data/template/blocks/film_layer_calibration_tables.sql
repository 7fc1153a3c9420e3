-- Biofilm layer states, layer by layer.
CREATE TABLE "{unit}LayerInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "{key}" INTEGER,
  "Stage" INTEGER,
  "StartEndRun" INTEGER,
  "Layer" INTEGER,
  --@series Comp 1 13 REAL
);
CREATE UNIQUE INDEX "{unit}LayerInitialKey" ON "{unit}LayerInitial" ("WorksID", "RunID", "{key}", "Stage", "StartEndRun", "Layer");

-- A unit's own sewage calibration; no row while it uses the defaults.
CREATE TABLE "{unit}CalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "{key}" INTEGER,
  --@series Param 1 78 REAL
);
CREATE UNIQUE INDEX "{unit}CalibSwgKey" ON "{unit}CalibSwg" ("WorksID", "RunID", "{key}");

-- A unit's own process calibration; no row while it uses the defaults.
CREATE TABLE "{unit}CalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "{key}" INTEGER,
  --@series Param 1 {parameters} REAL
);
CREATE UNIQUE INDEX "{unit}CalibUnitKey" ON "{unit}CalibUnit" ("WorksID", "RunID", "{key}");
