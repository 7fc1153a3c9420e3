-- Activated-sludge tanks (process type 500), two-feed tanks (4500) and oxidation
-- ditches (600): the definitions and the run tables. The keys are unique: a second
-- row with the same key fails the save, which then leaves the works as it was.

-- One row per live unit of a works: the activated-sludge tanks.
CREATE TABLE "ActivatedSludge" (
  --@include aerated_tank_unit_columns
);
CREATE UNIQUE INDEX "ActivatedSludgeKey" ON "ActivatedSludge" ("WorksID", "ID");

-- Stage data, one row per stage.
CREATE TABLE "ActivatedSludgeDistribution" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ActivatedSludgeID" INTEGER,
  --@include aerated_stage_columns
);
CREATE UNIQUE INDEX "ActivatedSludgeDistributionKey" ON "ActivatedSludgeDistribution" ("WorksID", "RunID", "ActivatedSludgeID", "Stage");

-- MLSS recycles, one row per recycle in use.
CREATE TABLE "ActivatedSludgeMLSSRecycle" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ActivatedSludgeID" INTEGER,
  "MLSSRecycle" INTEGER,
  "FromStage" INTEGER,
  "ToStage" INTEGER,
  "StageFlow" REAL
);
CREATE UNIQUE INDEX "ActivatedSludgeMLSSRecycleKey" ON "ActivatedSludgeMLSSRecycle" ("WorksID", "RunID", "ActivatedSludgeID", "MLSSRecycle");

-- The operation schedule, one row per schedule row.
CREATE TABLE "ActivatedSludgeOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ActivatedSludgeID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "MLSSSetPoint" REAL,
  "WastageFlow" REAL,
  "WastagePumpsRunTime" REAL,
  "WastageInterval" REAL,
  "DoseType" INTEGER,
  "Stage" INTEGER,
  "Dose" REAL,
  "CMetal" REAL,
  "QMetal" REAL
);
CREATE UNIQUE INDEX "ActivatedSludgeOperationKey" ON "ActivatedSludgeOperation" ("WorksID", "RunID", "ActivatedSludgeID", "TimeIndex");

-- The wastage controller's integral error and the temperature at the start (0) and end (1) of the run.
CREATE TABLE "ASWastage" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ActivatedSludgeID" INTEGER,
  "StartEndRun" INTEGER,
  "IntegralWastageError" REAL,
  "Temperature" REAL
);
CREATE UNIQUE INDEX "ASWastageKey" ON "ASWastage" ("WorksID", "RunID", "ActivatedSludgeID", "StartEndRun");

-- Stage states at the start (0) and end (1) of the run.
CREATE TABLE "ActivatedSludgeInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ActivatedSludgeID" INTEGER,
  --@include aerated_stage_state_columns,
  --@series Comp 1 39 REAL
);
CREATE UNIQUE INDEX "ActivatedSludgeInitialKey" ON "ActivatedSludgeInitial" ("WorksID", "RunID", "ActivatedSludgeID", "Stage", "StartEndRun");

-- Sewage calibration, only for units whose set is not the default.
CREATE TABLE "ActivatedSludgeCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ActivatedSludgeID" INTEGER,
  "NitrificationRate" INTEGER,
  "SolidsDegradationRate" REAL,
  "SolidsHalfRateConstant" REAL,
  "PercPInBiomass" REAL
);
CREATE UNIQUE INDEX "ActivatedSludgeCalibSwgKey" ON "ActivatedSludgeCalibSwg" ("WorksID", "RunID", "ActivatedSludgeID");

-- Kinetic parameters of the same units, in the columns of their model.
CREATE TABLE "ASALCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ActivatedSludgeID" INTEGER,
  --@series ZemParam 1 30 REAL,
  --@series IAWQ1Parm 1 26 REAL,
  --@series IAWQ2Parm 1 133 REAL
);
CREATE UNIQUE INDEX "ASALCalibSwgKey" ON "ASALCalibSwg" ("WorksID", "RunID", "ActivatedSludgeID");

-- Process calibration, only for units whose set is not the default.
CREATE TABLE "ActivatedSludgeCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ActivatedSludgeID" INTEGER,
  "CalculateSaturationDO" INTEGER,
  "SaturationDO" REAL,
  "Gain" REAL,
  "IntegralTime" REAL
);
CREATE UNIQUE INDEX "ActivatedSludgeCalibUnitKey" ON "ActivatedSludgeCalibUnit" ("WorksID", "RunID", "ActivatedSludgeID");

-- One row per live unit of a works: the two-feed tanks.
CREATE TABLE "TwoFeedAS" (
  --@include aerated_tank_unit_columns
);
CREATE UNIQUE INDEX "TwoFeedASKey" ON "TwoFeedAS" ("WorksID", "ID");

-- Stage data, one row per stage.
CREATE TABLE "TwoFeedASDistribution" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "TwoFeedASID" INTEGER,
  --@include aerated_stage_columns
);
CREATE UNIQUE INDEX "TwoFeedASDistributionKey" ON "TwoFeedASDistribution" ("WorksID", "RunID", "TwoFeedASID", "Stage");

-- MLSS recycles, one row per recycle in use.
CREATE TABLE "TwoFeedASMLSSRecycle" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "TwoFeedASID" INTEGER,
  "MLSSRecycle" INTEGER,
  "FromStage" INTEGER,
  "ToStage" INTEGER,
  "StageFlow" REAL
);
CREATE UNIQUE INDEX "TwoFeedASMLSSRecycleKey" ON "TwoFeedASMLSSRecycle" ("WorksID", "RunID", "TwoFeedASID", "MLSSRecycle");

-- The operation schedule, one row per schedule row.
CREATE TABLE "TwoFeedASOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "TwoFeedASID" INTEGER,
  --@include aerated_operation_columns
);
CREATE UNIQUE INDEX "TwoFeedASOperationKey" ON "TwoFeedASOperation" ("WorksID", "RunID", "TwoFeedASID", "TimeIndex");

-- The wastage controller's integral error and the temperature at the start (0) and end (1) of the run.
CREATE TABLE "ASAL2Wastage" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "TwoFeedASID" INTEGER,
  "StartEndRun" INTEGER,
  "IntegralWastageError" REAL,
  "Temperature" REAL
);
CREATE UNIQUE INDEX "ASAL2WastageKey" ON "ASAL2Wastage" ("WorksID", "RunID", "TwoFeedASID", "StartEndRun");

-- Stage states at the start (0) and end (1) of the run.
CREATE TABLE "TwoFeedASInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "TwoFeedASID" INTEGER,
  --@include aerated_stage_state_columns,
  --@series Comp 1 26 REAL
);
CREATE UNIQUE INDEX "TwoFeedASInitialKey" ON "TwoFeedASInitial" ("WorksID", "RunID", "TwoFeedASID", "Stage", "StartEndRun");

-- Sewage calibration, only for units whose set is not the default.
CREATE TABLE "TwoFeedASCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "TwoFeedASID" INTEGER,
  "NitrificationRate" INTEGER,
  "SolidsDegradationRate" REAL,
  "SolidsHalfRateConstant" REAL,
  "PercPInBiomass" REAL
);
CREATE UNIQUE INDEX "TwoFeedASCalibSwgKey" ON "TwoFeedASCalibSwg" ("WorksID", "RunID", "TwoFeedASID");

-- Kinetic parameters of the same units, in the columns of their model.
CREATE TABLE "ASAL2CalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "TwoFeedASID" INTEGER,
  --@series ZemParam 1 30 REAL,
  --@series IAWQ1Parm 1 26 REAL,
  --@series IAWQ2Parm 1 78 REAL
);
CREATE UNIQUE INDEX "ASAL2CalibSwgKey" ON "ASAL2CalibSwg" ("WorksID", "RunID", "TwoFeedASID");

-- Process calibration, only for units whose set is not the default.
CREATE TABLE "TwoFeedASCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "TwoFeedASID" INTEGER,
  "CalculateSaturationDO" INTEGER,
  "SaturationDO" REAL,
  "Gain" REAL,
  "IntegralTime" REAL
);
CREATE UNIQUE INDEX "TwoFeedASCalibUnitKey" ON "TwoFeedASCalibUnit" ("WorksID", "RunID", "TwoFeedASID");

-- One row per live unit of a works: the oxidation ditches.
CREATE TABLE "OxidationDitch" (
  --@include wastage_unit_columns,
  "Volume" REAL,
  "NumberOfStages" INTEGER,
  "WastageMethod" INTEGER,
  "WastageTank" INTEGER,
  "MLSSControlTank" INTEGER,
  "RecirculationFlow" REAL
);
CREATE UNIQUE INDEX "OxidationDitchKey" ON "OxidationDitch" ("WorksID", "ID");

-- Stage data, one row per stage.
CREATE TABLE "OxidationDitchDistribution" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "OxidationDitchID" INTEGER,
  --@include aerated_stage_columns
);
CREATE UNIQUE INDEX "OxidationDitchDistributionKey" ON "OxidationDitchDistribution" ("WorksID", "RunID", "OxidationDitchID", "Stage");

-- The operation schedule, one row per schedule row.
CREATE TABLE "OxidationDitchOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "OxidationDitchID" INTEGER,
  --@include aerated_operation_columns
);
CREATE UNIQUE INDEX "OxidationDitchOperationKey" ON "OxidationDitchOperation" ("WorksID", "RunID", "OxidationDitchID", "TimeIndex");

-- The wastage controller's integral error and the temperature at the start (0) and end (1) of the run.
CREATE TABLE "ODWastage" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "OxidationDitchID" INTEGER,
  "StartEndRun" INTEGER,
  "IntegralWastageError" REAL,
  "Temperature" REAL
);
CREATE UNIQUE INDEX "ODWastageKey" ON "ODWastage" ("WorksID", "RunID", "OxidationDitchID", "StartEndRun");

-- Stage states at the start (0) and end (1) of the run.
CREATE TABLE "OxidationDitchInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "OxidationDitchID" INTEGER,
  --@include aerated_stage_state_columns,
  --@series Comp 1 26 REAL
);
CREATE UNIQUE INDEX "OxidationDitchInitialKey" ON "OxidationDitchInitial" ("WorksID", "RunID", "OxidationDitchID", "Stage", "StartEndRun");

-- Sewage calibration, only for units whose set is not the default.
CREATE TABLE "OxidationDitchCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "OxidationDitchID" INTEGER,
  "NitrificationRate" INTEGER,
  "SolidsDegradationRate" REAL,
  "SolidsHalfRateConstant" REAL,
  "PercPInBiomass" REAL
);
CREATE UNIQUE INDEX "OxidationDitchCalibSwgKey" ON "OxidationDitchCalibSwg" ("WorksID", "RunID", "OxidationDitchID");

-- Kinetic parameters of the same units, in the columns of their model.
CREATE TABLE "OXIDCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "OxidationDitchID" INTEGER,
  --@series ZemParam 1 30 REAL,
  --@series IAWQ1Parm 1 26 REAL,
  --@series IAWQ2Parm 1 133 REAL
);
CREATE UNIQUE INDEX "OXIDCalibSwgKey" ON "OXIDCalibSwg" ("WorksID", "RunID", "OxidationDitchID");

-- Process calibration, only for units whose set is not the default.
CREATE TABLE "OxidationDitchCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "OxidationDitchID" INTEGER,
  "CalculateSaturationDO" INTEGER,
  "SaturationDO" REAL,
  "Gain" REAL,
  "IntegralTime" REAL
);
CREATE UNIQUE INDEX "OxidationDitchCalibUnitKey" ON "OxidationDitchCalibUnit" ("WorksID", "RunID", "OxidationDitchID");
