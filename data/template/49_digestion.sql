-- Anaerobic digesters (process type 800). First-order digesters (model 1):
-- the definitions, the start and end states and the sewage calibration.

-- One row per live first-order digester of a works.
CREATE TABLE "MAD1" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "SludgeVolume" REAL,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER
);
CREATE UNIQUE INDEX "MAD1Key" ON "MAD1" ("WorksID", "ID");

-- The start (StartEndRun 0) and end (1) states, mg/l.
CREATE TABLE "MAD1Initial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "MAD1ID" INTEGER,
  "StartEndRun" INTEGER,
  "BOD" REAL,
  "DegradSolids" REAL,
  "NVSolids" REAL,
  "NH3" REAL,
  "NO3" REAL,
  "PO4" REAL,
  "NonDegradSolids" REAL
);
CREATE UNIQUE INDEX "MAD1InitialKey" ON "MAD1Initial" ("WorksID", "RunID", "MAD1ID", "StartEndRun");

-- A digester's own sewage calibration; none while it runs on the defaults.
CREATE TABLE "MAD1CalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "MAD1ID" INTEGER,
  "SolidsDegradRate" REAL,
  "DegradFraction" REAL
);
CREATE UNIQUE INDEX "MAD1CalibSwgKey" ON "MAD1CalibSwg" ("WorksID", "RunID", "MAD1ID");
