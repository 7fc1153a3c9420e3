-- Catchment areas: definitions (one row per live unit), the two state sets and the two calibration sets.
-- The keys are unique: a second row with the same key fails the save, which
-- then leaves the works as it was.

CREATE TABLE "SurfaceTank" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Model" INTEGER,
  "Name" TEXT,
  "Area" REAL,
  "FoulInLinkID" INTEGER,
  "RainLinkID" INTEGER,
  "FoulOutLinkID" INTEGER
);
CREATE UNIQUE INDEX "SurfaceTankKey" ON "SurfaceTank" ("WorksID", "ID");

CREATE TABLE "SurfaceTankInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SurfaceTankID" INTEGER,
  "StartEndRun" INTEGER,
  "Volume" REAL,
  "Temperature" REAL,
  "Sludge1" REAL,
  "Sludge2" REAL,
  "Sludge3" REAL,
  --@series Liquid 1 44 REAL
);
CREATE UNIQUE INDEX "SurfaceTankInitialKey" ON "SurfaceTankInitial" ("WorksID", "RunID", "SurfaceTankID", "StartEndRun");

CREATE TABLE "SurfaceTankCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SurfaceTankID" INTEGER,
  "Rain1" REAL,
  "Rain2" REAL,
  "Rain3" REAL,
  "BODTau" REAL,
  "VSRatio" REAL,
  "NVSRatio" REAL,
  "BOD1" REAL,
  "BOD2" REAL,
  "VS2" REAL,
  "NVS2" REAL
);
CREATE UNIQUE INDEX "SurfaceTankCalibSwgKey" ON "SurfaceTankCalibSwg" ("WorksID", "RunID", "SurfaceTankID");

CREATE TABLE "SurfaceTankCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SurfaceTankID" INTEGER,
  "A" REAL,
  "B" REAL,
  "Holdup" REAL,
  "Impermeable" REAL,
  "Soil" REAL,
  "MaxBOD" REAL,
  "EmptyTime" REAL
);
CREATE UNIQUE INDEX "SurfaceTankCalibUnitKey" ON "SurfaceTankCalibUnit" ("WorksID", "RunID", "SurfaceTankID");
