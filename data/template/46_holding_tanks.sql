-- Overflow (CSO) and balancing tanks: definitions (one row per live unit) and run tables.
-- The keys are unique: a second row with the same key fails the save, which
-- then leaves the works as it was.

CREATE TABLE "CSOTank" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "PumpedOutletLinkID" INTEGER,
  "OverflowLinkID" INTEGER
);
CREATE UNIQUE INDEX "CSOTankKey" ON "CSOTank" ("WorksID", "ID");

CREATE TABLE "CSOTankOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "CSOTankID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "PumpRate" REAL
);
CREATE UNIQUE INDEX "CSOTankOperationKey" ON "CSOTankOperation" ("WorksID", "RunID", "CSOTankID", "TimeIndex");

CREATE TABLE "CSOTankCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "CSOTankID" INTEGER,
  "Mode" INTEGER,
  "MaxVolume" REAL,
  "MinVolume" REAL
);
CREATE UNIQUE INDEX "CSOTankCalibUnitKey" ON "CSOTankCalibUnit" ("WorksID", "RunID", "CSOTankID");

CREATE TABLE "CSOTankInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "CSOTankID" INTEGER,
  "StartEndRun" INTEGER,
  "TankVolume" REAL,
  "Temperature" REAL,
  --@include stream_columns oxygen=SolO2 volatile=VolS nonvolatile=NonVolS,
  "HydraulicAge" REAL,
  --@series Comp 1 21 REAL
);
CREATE UNIQUE INDEX "CSOTankInitialKey" ON "CSOTankInitial" ("WorksID", "RunID", "CSOTankID", "StartEndRun");

CREATE TABLE "BalanceTank" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "PumpedOutletLinkID" INTEGER,
  "OverflowLinkID" INTEGER
);
CREATE UNIQUE INDEX "BalanceTankKey" ON "BalanceTank" ("WorksID", "ID");

CREATE TABLE "BalanceTankOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "BalanceTankID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "PumpRate" REAL
);
CREATE UNIQUE INDEX "BalanceTankOperationKey" ON "BalanceTankOperation" ("WorksID", "RunID", "BalanceTankID", "TimeIndex");

CREATE TABLE "BalanceTankCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "BalanceTankID" INTEGER,
  "Mode" INTEGER,
  "MaxVolume" REAL,
  "MinVolume" REAL
);
CREATE UNIQUE INDEX "BalanceTankCalibUnitKey" ON "BalanceTankCalibUnit" ("WorksID", "RunID", "BalanceTankID");

CREATE TABLE "BalanceTankInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "BalanceTankID" INTEGER,
  "StartEndRun" INTEGER,
  "TankVolume" REAL,
  "Temperature" REAL,
  --@include stream_columns oxygen=SolO2 volatile=VolS nonvolatile=NonVolS,
  "HydraulicAge" REAL,
  --@series Comp 1 21 REAL,
  --@series Ind 1 20 REAL
);
CREATE UNIQUE INDEX "BalanceTankInitialKey" ON "BalanceTankInitial" ("WorksID", "RunID", "BalanceTankID", "StartEndRun");
