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
  "Liquid1" REAL,
  "Liquid2" REAL,
  "Liquid3" REAL,
  "Liquid4" REAL,
  "Liquid5" REAL,
  "Liquid6" REAL,
  "Liquid7" REAL,
  "Liquid8" REAL,
  "Liquid9" REAL,
  "Liquid10" REAL,
  "Liquid11" REAL,
  "Liquid12" REAL,
  "Liquid13" REAL,
  "Liquid14" REAL,
  "Liquid15" REAL,
  "Liquid16" REAL,
  "Liquid17" REAL,
  "Liquid18" REAL,
  "Liquid19" REAL,
  "Liquid20" REAL,
  "Liquid21" REAL,
  "Liquid22" REAL,
  "Liquid23" REAL,
  "Liquid24" REAL,
  "Liquid25" REAL,
  "Liquid26" REAL,
  "Liquid27" REAL,
  "Liquid28" REAL,
  "Liquid29" REAL,
  "Liquid30" REAL,
  "Liquid31" REAL,
  "Liquid32" REAL,
  "Liquid33" REAL,
  "Liquid34" REAL,
  "Liquid35" REAL,
  "Liquid36" REAL,
  "Liquid37" REAL,
  "Liquid38" REAL,
  "Liquid39" REAL,
  "Liquid40" REAL,
  "Liquid41" REAL,
  "Liquid42" REAL,
  "Liquid43" REAL,
  "Liquid44" REAL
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
