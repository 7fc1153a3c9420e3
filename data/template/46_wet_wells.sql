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
  "VFA" REAL,
  "SolBOD" REAL,
  "SolInertCOD" REAL,
  "SolNH3" REAL,
  "SolNO3" REAL,
  "SolOrgN" REAL,
  "SolPO4" REAL,
  "DO" REAL,
  "PartBOD" REAL,
  "PartInertCOD" REAL,
  "PartVS" REAL,
  "PartNVS" REAL,
  "PartOrgN" REAL,
  "VHet" REAL,
  "NVHet" REAL,
  "VAuto" REAL,
  "NVAuto" REAL,
  "VPRem" REAL,
  "NVPRem" REAL,
  "PolyPInVPRem" REAL,
  "PolyPInNVPRem" REAL,
  "PHBInVPRem" REAL,
  "PHBInNVPRem" REAL,
  "Comp1" REAL,
  "Comp2" REAL,
  "Comp3" REAL,
  "Comp4" REAL,
  "Comp5" REAL,
  "Comp6" REAL,
  "Comp7" REAL,
  "Comp8" REAL,
  "Comp9" REAL,
  "Comp10" REAL,
  "Comp11" REAL,
  "Comp12" REAL,
  "Comp13" REAL,
  "Comp14" REAL,
  "Comp15" REAL,
  "Comp16" REAL,
  "Comp17" REAL,
  "Comp18" REAL,
  "Comp19" REAL,
  "Comp20" REAL,
  "Comp21" REAL
);
CREATE UNIQUE INDEX "WetWellInitialKey" ON "WetWellInitial" ("WorksID", "RunID", "WetWellID", "StartEndRun");
