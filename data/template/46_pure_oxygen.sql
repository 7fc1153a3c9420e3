-- The pure-oxygen tanks (process types 4400 and 4600): twin table families that
-- differ only in their names and key column.

-- One row per live unit of a works: the pure-oxygen tanks (4400).
CREATE TABLE "Vitox" (
  --@include aerated_tank_unit_columns
);
CREATE UNIQUE INDEX "VitoxKey" ON "Vitox" ("WorksID", "ID");

-- Stage data, one row per stage.
CREATE TABLE "VitoxDistribution" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "VitoxID" INTEGER,
  --@include aerated_stage_columns
);
CREATE UNIQUE INDEX "VitoxDistributionKey" ON "VitoxDistribution" ("WorksID", "RunID", "VitoxID", "Stage");

-- MLSS recycles, one row per recycle in use.
CREATE TABLE "VitoxMLSSRecycle" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "VitoxID" INTEGER,
  "MLSSRecycle" INTEGER,
  "FromStage" INTEGER,
  "ToStage" INTEGER,
  "StageFlow" REAL
);
CREATE UNIQUE INDEX "VitoxMLSSRecycleKey" ON "VitoxMLSSRecycle" ("WorksID", "RunID", "VitoxID", "MLSSRecycle");

-- The operation schedule, one row per schedule row.
CREATE TABLE "VitoxOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "VitoxID" INTEGER,
  --@include aerated_operation_columns
);
CREATE UNIQUE INDEX "VitoxOperationKey" ON "VitoxOperation" ("WorksID", "RunID", "VitoxID", "TimeIndex");

-- The wastage controller's integral error and the temperature at the start (0) and end (1) of the run.
CREATE TABLE "VitoxWastage" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "VitoxID" INTEGER,
  "StartEndRun" INTEGER,
  "IntegralWastageError" REAL,
  "Temperature" REAL
);
CREATE UNIQUE INDEX "VitoxWastageKey" ON "VitoxWastage" ("WorksID", "RunID", "VitoxID", "StartEndRun");

-- Stage states at the start (0) and end (1) of the run.
CREATE TABLE "VitoxInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "VitoxID" INTEGER,
  --@include aerated_stage_state_columns,
  --@series Comp 1 26 REAL
);
CREATE UNIQUE INDEX "VitoxInitialKey" ON "VitoxInitial" ("WorksID", "RunID", "VitoxID", "Stage", "StartEndRun");

-- Sewage calibration, only for units whose set is not the default.
CREATE TABLE "VitoxCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "VitoxID" INTEGER,
  "NitrificationRate" INTEGER,
  "SolidsDegradationRate" REAL,
  "SolidsHalfRateConstant" REAL,
  "PercPInBiomass" REAL
);
CREATE UNIQUE INDEX "VitoxCalibSwgKey" ON "VitoxCalibSwg" ("WorksID", "RunID", "VitoxID");

-- Kinetic parameters of the same units, in the columns of their model.
CREATE TABLE "VitoxCalibSwg2" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "VitoxID" INTEGER,
  --@series ZemParam 1 30 REAL,
  --@series IAWQ1Parm 1 26 REAL,
  --@series IAWQ2Parm 1 80 REAL
);
CREATE UNIQUE INDEX "VitoxCalibSwg2Key" ON "VitoxCalibSwg2" ("WorksID", "RunID", "VitoxID");

-- Process calibration, only for units whose set is not the default.
CREATE TABLE "VitoxCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "VitoxID" INTEGER,
  "CalculateSaturationDO" INTEGER,
  "SaturationDO" REAL,
  "Gain" REAL,
  "IntegralTime" REAL
);
CREATE UNIQUE INDEX "VitoxCalibUnitKey" ON "VitoxCalibUnit" ("WorksID", "RunID", "VitoxID");

-- One row per live unit of a works: the second pure-oxygen tanks (4600).
CREATE TABLE "Vitox2" (
  --@include aerated_tank_unit_columns
);
CREATE UNIQUE INDEX "Vitox2Key" ON "Vitox2" ("WorksID", "ID");

-- Stage data, one row per stage.
CREATE TABLE "Vitox2Distribution" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "Vitox2ID" INTEGER,
  --@include aerated_stage_columns
);
CREATE UNIQUE INDEX "Vitox2DistributionKey" ON "Vitox2Distribution" ("WorksID", "RunID", "Vitox2ID", "Stage");

-- MLSS recycles, one row per recycle in use.
CREATE TABLE "Vitox2MLSSRecycle" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "Vitox2ID" INTEGER,
  "MLSSRecycle" INTEGER,
  "FromStage" INTEGER,
  "ToStage" INTEGER,
  "StageFlow" REAL
);
CREATE UNIQUE INDEX "Vitox2MLSSRecycleKey" ON "Vitox2MLSSRecycle" ("WorksID", "RunID", "Vitox2ID", "MLSSRecycle");

-- The operation schedule, one row per schedule row.
CREATE TABLE "Vitox2Operation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "Vitox2ID" INTEGER,
  --@include aerated_operation_columns
);
CREATE UNIQUE INDEX "Vitox2OperationKey" ON "Vitox2Operation" ("WorksID", "RunID", "Vitox2ID", "TimeIndex");

-- The wastage controller's integral error and the temperature at the start (0) and end (1) of the run.
CREATE TABLE "Vitox2Wastage" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "Vitox2ID" INTEGER,
  "StartEndRun" INTEGER,
  "IntegralWastageError" REAL,
  "Temperature" REAL
);
CREATE UNIQUE INDEX "Vitox2WastageKey" ON "Vitox2Wastage" ("WorksID", "RunID", "Vitox2ID", "StartEndRun");

-- Stage states at the start (0) and end (1) of the run.
CREATE TABLE "Vitox2Initial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "Vitox2ID" INTEGER,
  --@include aerated_stage_state_columns,
  --@series Comp 1 26 REAL
);
CREATE UNIQUE INDEX "Vitox2InitialKey" ON "Vitox2Initial" ("WorksID", "RunID", "Vitox2ID", "Stage", "StartEndRun");

-- Sewage calibration, only for units whose set is not the default.
CREATE TABLE "Vitox2CalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "Vitox2ID" INTEGER,
  "NitrificationRate" INTEGER,
  "SolidsDegradationRate" REAL,
  "SolidsHalfRateConstant" REAL,
  "PercPInBiomass" REAL
);
CREATE UNIQUE INDEX "Vitox2CalibSwgKey" ON "Vitox2CalibSwg" ("WorksID", "RunID", "Vitox2ID");

-- Kinetic parameters of the same units, in the columns of their model.
CREATE TABLE "Vitox2CalibSwg2" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "Vitox2ID" INTEGER,
  --@series ZemParam 1 30 REAL,
  --@series IAWQ1Parm 1 26 REAL,
  --@series IAWQ2Parm 1 80 REAL
);
CREATE UNIQUE INDEX "Vitox2CalibSwg2Key" ON "Vitox2CalibSwg2" ("WorksID", "RunID", "Vitox2ID");

-- Process calibration, only for units whose set is not the default.
CREATE TABLE "Vitox2CalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "Vitox2ID" INTEGER,
  "CalculateSaturationDO" INTEGER,
  "SaturationDO" REAL,
  "Gain" REAL,
  "IntegralTime" REAL
);
CREATE UNIQUE INDEX "Vitox2CalibUnitKey" ON "Vitox2CalibUnit" ("WorksID", "RunID", "Vitox2ID");
