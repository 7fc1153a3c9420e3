-- pH adjusters, kill units and ozone units. pH adjusters: definitions (one row per live unit) and the schedule of the first kind.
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

-- Ozone and peroxide units: definitions, the gas schedule and the calibration set
-- ("Model" holds the oxidation mode).

CREATE TABLE "O3_PEROXIDE" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER
);
CREATE UNIQUE INDEX "O3_PEROXIDEKey" ON "O3_PEROXIDE" ("WorksID", "ID");

CREATE TABLE "O3_PEROXIDEOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "O3_PEROXIDEID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "GasFlow" REAL,
  "O3_Conc" REAL,
  "O3_Eff" REAL
);
CREATE UNIQUE INDEX "O3_PEROXIDEOperationKey" ON "O3_PEROXIDEOperation" ("WorksID", "RunID", "O3_PEROXIDEID", "TimeIndex");

CREATE TABLE "O3_PEROXIDECalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "O3_PEROXIDEID" INTEGER,
  "Model" INTEGER,
  "a" REAL,
  "b" REAL,
  "c" REAL,
  "d" REAL,
  "NH3Rem" REAL,
  "simple" REAL,
  "theory" REAL
);
CREATE UNIQUE INDEX "O3_PEROXIDECalibSwgKey" ON "O3_PEROXIDECalibSwg" ("WorksID", "RunID", "O3_PEROXIDEID");
