-- Wet wells: definitions (one row per live unit), the pump schedule and the two state sets.
-- The keys are unique: a second row with the same key fails the save, which
-- then leaves the works as it was.

CREATE TABLE "WetWell" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER
);
CREATE UNIQUE INDEX "WetWellKey" ON "WetWell" ("WorksID", "ID");

CREATE TABLE "WetWellOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "WetWellID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "RatePump1" REAL,
  "VolStartPump1" REAL,
  "VolStopPump1" REAL,
  "RatePump2" REAL,
  "VolStartPump2" REAL,
  "VolStopPump2" REAL
);
CREATE UNIQUE INDEX "WetWellOperationKey" ON "WetWellOperation" ("WorksID", "RunID", "WetWellID", "TimeIndex");

CREATE TABLE "WetWellInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "WetWellID" INTEGER,
  "StartEndRun" INTEGER,
  "StatusPump1" INTEGER,
  "StatusPump2" INTEGER,
  "Volume" REAL,
  "Temperature" REAL,
  --@include stream_columns oxygen=DO volatile=PartVS nonvolatile=PartNVS,
  --@series Comp 1 21 REAL
);
CREATE UNIQUE INDEX "WetWellInitialKey" ON "WetWellInitial" ("WorksID", "RunID", "WetWellID", "StartEndRun");
