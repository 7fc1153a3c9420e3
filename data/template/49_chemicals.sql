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

-- Chemical phosphorus-removal tanks: definitions, the dosing schedule, the start and end states
-- (46 values whatever the model) and the calibration set.

CREATE TABLE "ChemRem" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER,
  "Stages" INTEGER,
  "Volume" REAL
);
CREATE UNIQUE INDEX "ChemRemKey" ON "ChemRem" ("WorksID", "ID");

CREATE TABLE "ChemRemOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ChemRemID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "MetalDose" REAL,
  "MetalFlow" REAL
);
CREATE UNIQUE INDEX "ChemRemOperationKey" ON "ChemRemOperation" ("WorksID", "RunID", "ChemRemID", "TimeIndex");

CREATE TABLE "ChemRemInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ChemRemID" INTEGER,
  "StartEndRun" INTEGER,
  --@series Comp 1 46 REAL
);
CREATE UNIQUE INDEX "ChemRemInitialKey" ON "ChemRemInitial" ("WorksID", "RunID", "ChemRemID", "StartEndRun");

CREATE TABLE "ChemRemCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ChemRemID" INTEGER,
  --@series Param 1 8 REAL,
  "Metal" INTEGER
);
CREATE UNIQUE INDEX "ChemRemCalibSwgKey" ON "ChemRemCalibSwg" ("WorksID", "RunID", "ChemRemID");

-- Chemically assisted sedimentation tanks: definitions, the dosing schedule, the states (up to
-- 108 values and the pH controller's integral) and the two calibration sets.

CREATE TABLE "ChemicalSed" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "Area" REAL,
  "Depth" REAL,
  "TakeOff" REAL,
  "NumberOfStages" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER,
  "SludgeLinkID" INTEGER
);
CREATE UNIQUE INDEX "ChemicalSedKey" ON "ChemicalSed" ("WorksID", "ID");

CREATE TABLE "ChemicalSedOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ChemicalSedID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "CoagulantDose" REAL,
  "PolyDose" REAL,
  "TargetpH" REAL,
  "pHAdjusterDose" REAL,
  "MaximumpHDose" REAL,
  "DesludgeRate" REAL
);
CREATE UNIQUE INDEX "ChemicalSedOperationKey" ON "ChemicalSedOperation" ("WorksID", "RunID", "ChemicalSedID", "TimeIndex");

CREATE TABLE "ChemicalSedInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ChemicalSedID" INTEGER,
  "StartEndRun" INTEGER,
  --@series Comp 1 108 REAL,
  "Integral" REAL
);
CREATE UNIQUE INDEX "ChemicalSedInitialKey" ON "ChemicalSedInitial" ("WorksID", "RunID", "ChemicalSedID", "StartEndRun");

CREATE TABLE "ChemicalSedCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ChemicalSedID" INTEGER,
  "Alpha" REAL,
  "Beta" REAL,
  "A1" REAL,
  "A2" REAL,
  "B1" REAL,
  "B2" REAL,
  "C1" REAL,
  "C2" REAL,
  "NonSettFraction" REAL,
  "MaxVel" REAL,
  "RefTemp" REAL,
  "FLocFactor" REAL,
  "Shape" REAL,
  "ExpFactor" REAL,
  "FlocRho" REAL,
  "WetToDry" REAL,
  "MinBlanketConc" REAL
);
CREATE UNIQUE INDEX "ChemicalSedCalibSwgKey" ON "ChemicalSedCalibSwg" ("WorksID", "RunID", "ChemicalSedID");

CREATE TABLE "ChemicalSedCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ChemicalSedID" INTEGER,
  "CoagType" INTEGER,
  "UsePoly" INTEGER,
  "pHType" INTEGER,
  "UsepHControl" INTEGER,
  "ControlMethod" INTEGER,
  "pHTolerance" REAL,
  "Gain" REAL,
  "IntegralTime" REAL,
  "DesludgeMethod" INTEGER,
  "DesludgeFrequency" REAL,
  "DesludgeDuration" REAL
);
CREATE UNIQUE INDEX "ChemicalSedCalibUnitKey" ON "ChemicalSedCalibUnit" ("WorksID", "RunID", "ChemicalSedID");
