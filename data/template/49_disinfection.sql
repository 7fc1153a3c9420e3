-- Disinfection tanks, chlorination tanks and UV units: definitions (one row per live unit),
-- the dosing schedules, the stage states of the disinfection tanks and the calibration sets.

CREATE TABLE "DisinfectionTank" (
  --@include one_outlet_unit_columns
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
  --@series Comp 1 44 REAL,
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
  --@include one_outlet_unit_columns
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
  --@include one_outlet_unit_columns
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
