-- Disinfection tanks, chlorination tanks and UV units: definitions (one row per live unit),
-- the dosing schedules, the stage states of the disinfection tanks and the calibration sets.

CREATE TABLE "DisinfectionTank" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "Volume" REAL,
  "NumberOfStages" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER
);
CREATE UNIQUE INDEX "DisinfectionTankKey" ON "DisinfectionTank" ("WorksID", "ID");

CREATE TABLE "DisinfectionTankOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "DisinfectionTankID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "Flow" REAL,
  "Conc" REAL
);
CREATE UNIQUE INDEX "DisinfectionTankOperationKey" ON "DisinfectionTankOperation" ("WorksID", "RunID", "DisinfectionTankID", "TimeIndex");

CREATE TABLE "DisinfectionTankInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "DisinfectionTankID" INTEGER,
  "Stage" INTEGER,
  "StartEndRun" INTEGER,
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
  "Comp21" REAL,
  "Comp22" REAL,
  "Comp23" REAL,
  "Comp24" REAL,
  "Comp25" REAL,
  "Comp26" REAL,
  "Comp27" REAL,
  "Comp28" REAL,
  "Comp29" REAL,
  "Comp30" REAL,
  "Comp31" REAL,
  "Comp32" REAL,
  "Comp33" REAL,
  "Comp34" REAL,
  "Comp35" REAL,
  "Comp36" REAL,
  "Comp37" REAL,
  "Comp38" REAL,
  "Comp39" REAL,
  "Comp40" REAL,
  "Comp41" REAL,
  "Comp42" REAL,
  "Comp43" REAL,
  "Comp44" REAL,
  "Temperature" REAL,
  "Disinfectant" REAL,
  "HydraulicAge" REAL,
  "Coliforms" REAL
);
CREATE UNIQUE INDEX "DisinfectionTankInitialKey" ON "DisinfectionTankInitial" ("WorksID", "RunID", "DisinfectionTankID", "Stage", "StartEndRun");

CREATE TABLE "DisinfectionTankCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "DisinfectionTankID" INTEGER,
  "DisinA" REAL,
  "DisinE" REAL,
  "KS2A" REAL,
  "KS2m" REAL,
  "N" REAL,
  "Stoic" REAL,
  "ABOD" REAL,
  "EBOD" REAL
);
CREATE UNIQUE INDEX "DisinfectionTankCalibSwgKey" ON "DisinfectionTankCalibSwg" ("WorksID", "RunID", "DisinfectionTankID");

CREATE TABLE "CL2Tank" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "Volume" REAL,
  "NumberOfStages" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER
);
CREATE UNIQUE INDEX "CL2TankKey" ON "CL2Tank" ("WorksID", "ID");

CREATE TABLE "CL2TankOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "CL2TankID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "Cl2Dose" REAL
);
CREATE UNIQUE INDEX "CL2TankOperationKey" ON "CL2TankOperation" ("WorksID", "RunID", "CL2TankID", "TimeIndex");

CREATE TABLE "CL2TankCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "CL2TankID" INTEGER,
  "KillRate" REAL
);
CREATE UNIQUE INDEX "CL2TankCalibSwgKey" ON "CL2TankCalibSwg" ("WorksID", "RunID", "CL2TankID");

CREATE TABLE "UVTank" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "Volume" REAL,
  "NumberOfStages" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER
);
CREATE UNIQUE INDEX "UVTankKey" ON "UVTank" ("WorksID", "ID");

CREATE TABLE "UVTankOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "UVTankID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "Intensity" REAL
);
CREATE UNIQUE INDEX "UVTankOperationKey" ON "UVTankOperation" ("WorksID", "RunID", "UVTankID", "TimeIndex");

CREATE TABLE "UVTankCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "UVTankID" INTEGER,
  "log10A" REAL,
  "a" REAL,
  "b" REAL,
  "n" REAL,
  "a1" REAL,
  "a2" REAL
);
CREATE UNIQUE INDEX "UVTankCalibSwgKey" ON "UVTankCalibSwg" ("WorksID", "RunID", "UVTankID");
