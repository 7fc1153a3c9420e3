-- Final settling tanks (process type 700): the definitions and the run tables.
-- The keys are unique: a second row with the same key fails the save, which then
-- leaves the works as it was.

-- One row per live unit of a works.
CREATE TABLE "SecondaryTank" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Area" REAL,
  "Depth" REAL,
  --@include final_settler_columns
);
CREATE UNIQUE INDEX "SecondaryTankKey" ON "SecondaryTank" ("WorksID", "ID");

-- The operation schedule, one row per schedule row.
CREATE TABLE "SecondaryTankOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SecondaryTankID" INTEGER,
  --@include settler_operation_columns
);
CREATE UNIQUE INDEX "SecondaryTankOperationKey" ON "SecondaryTankOperation" ("WorksID", "RunID", "SecondaryTankID", "TimeIndex");

-- The wastage controller's integral term at the start (0) and end (1) of the run.
CREATE TABLE "SecondaryTankWastage" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SecondaryTankID" INTEGER,
  "StartEndRun" INTEGER,
  "IntegralWastageError" REAL
);
CREATE UNIQUE INDEX "SecondaryTankWastageKey" ON "SecondaryTankWastage" ("WorksID", "RunID", "SecondaryTankID", "StartEndRun");

-- Layer states at the start (0) and end (1) of the run; every model's states have a column.
CREATE TABLE "SecondaryTankInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SecondaryTankID" INTEGER,
  --@include settler_layer_state_columns
);
CREATE UNIQUE INDEX "SecondaryTankInitialKey" ON "SecondaryTankInitial" ("WorksID", "RunID", "SecondaryTankID", "Stage", "StartEndRun");

-- Settling calibration, only for units whose set is not the default.
CREATE TABLE "SecondaryTankCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SecondaryTankID" INTEGER,
  "Settleability" REAL,
  "VesilindVelocity" REAL,
  "MaximumVelocity" REAL,
  "HinderedParam" REAL,
  "DiscreteParam" REAL,
  "FlocOnset" REAL,
  "NSettlFraction" REAL,
  "NH3" INTEGER,
  "kh1" REAL,
  "kh2" REAL,
  "P" REAL,
  "SSVI" REAL,
  "SSVIChoice" INTEGER
);
CREATE UNIQUE INDEX "SecondaryTankCalibSwgKey" ON "SecondaryTankCalibSwg" ("WorksID", "RunID", "SecondaryTankID");

-- Wastage-controller calibration, only for units whose set is not the default.
CREATE TABLE "SecondaryTankCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SecondaryTankID" INTEGER,
  "Gain" REAL,
  "IntegralTime" REAL
);
CREATE UNIQUE INDEX "SecondaryTankCalibUnitKey" ON "SecondaryTankCalibUnit" ("WorksID", "RunID", "SecondaryTankID");
