-- pH adjusters and kill units. pH adjusters: definitions (one row per live unit) and the schedule of the first kind.
-- The second kind's run table is only ever deleted from.

CREATE TABLE "pHAdjust" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER
);
CREATE UNIQUE INDEX "pHAdjustKey" ON "pHAdjust" ("WorksID", "ID");

CREATE TABLE "pHAdjustOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "pHAdjustID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "Chemical" INTEGER,
  "Method" INTEGER,
  "Dose" REAL,
  "Flow" REAL,
  "Conc" REAL
);
CREATE UNIQUE INDEX "pHAdjustOperationKey" ON "pHAdjustOperation" ("WorksID", "RunID", "pHAdjustID", "TimeIndex");

CREATE TABLE "pHAdjust2" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "Inlet2LinkID" INTEGER,
  "OutletLinkID" INTEGER
);
CREATE UNIQUE INDEX "pHAdjust2Key" ON "pHAdjust2" ("WorksID", "ID");

CREATE TABLE "pHAdjust2Operation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "pHAdjust2ID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL
);

-- Kill units: definitions, the acid schedule and the calibration set.

CREATE TABLE "BugKill" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER
);
CREATE UNIQUE INDEX "BugKillKey" ON "BugKill" ("WorksID", "ID");

CREATE TABLE "BugKillOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "BugKillID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "Flow" REAL,
  "Molarity" REAL
);
CREATE UNIQUE INDEX "BugKillOperationKey" ON "BugKillOperation" ("WorksID", "RunID", "BugKillID", "TimeIndex");

CREATE TABLE "BugKillCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "BugKillID" INTEGER,
  "fXS" REAL,
  "fSI" REAL,
  "fXI" REAL,
  "NContent" REAL,
  "fFe" REAL
);
CREATE UNIQUE INDEX "BugKillCalibSwgKey" ON "BugKillCalibSwg" ("WorksID", "RunID", "BugKillID");
