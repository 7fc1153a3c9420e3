-- Sewer storage units: definitions (one row per live unit) and run tables.
-- The keys are unique: a second row with the same key fails the save, which
-- then leaves the works as it was.

-- Storm tanks.
CREATE TABLE "StormTank" (
  --@include storage_tank_unit_columns
);
CREATE UNIQUE INDEX "StormTankKey" ON "StormTank" ("WorksID", "ID");

CREATE TABLE "StormTankOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "StormTankID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "PumpRate" REAL,
  "ControlFlowForReturns" REAL
);
CREATE UNIQUE INDEX "StormTankOperationKey" ON "StormTankOperation" ("WorksID", "RunID", "StormTankID", "TimeIndex");

CREATE TABLE "StormTankInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "StormTankID" INTEGER,
  --@include tank_state_with_cod_columns,
  "NonSettlXCOD" REAL,
  "SldgXCOD" REAL,
  "HydraulicAge" REAL
);
CREATE UNIQUE INDEX "StormTankInitialKey" ON "StormTankInitial" ("WorksID", "RunID", "StormTankID", "StartEndRun");

CREATE TABLE "StormTankInitialV3" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "stormTankID" INTEGER,
  "StartEndRun" INTEGER,
  "j" INTEGER,
  "Value" REAL
);
CREATE UNIQUE INDEX "StormTankInitialV3Key" ON "StormTankInitialV3" ("WorksID", "RunID", "stormTankID", "StartEndRun", "j");

CREATE TABLE "StormTankInitialVols" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "StormTankID" INTEGER,
  "StartEndRun" INTEGER,
  "VolumeInTank" REAL,
  "Temperature" REAL,
  "HydraulicAge" REAL
);
CREATE UNIQUE INDEX "StormTankInitialVolsKey" ON "StormTankInitialVols" ("WorksID", "RunID", "StormTankID", "StartEndRun");

CREATE TABLE "StormTankCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "StormTankID" INTEGER,
  --@include tank_settling_columns
);
CREATE UNIQUE INDEX "StormTankCalibSwgKey" ON "StormTankCalibSwg" ("WorksID", "RunID", "StormTankID");

CREATE TABLE "StormTankCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "StormTankID" INTEGER,
  "MixingPropnFill" REAL,
  "MixingPropnDraw" REAL,
  "ScouringParameter" REAL
);
CREATE UNIQUE INDEX "StormTankCalibUnitKey" ON "StormTankCalibUnit" ("WorksID", "RunID", "StormTankID");

-- Blind storm tanks.
CREATE TABLE "BlindTank" (
  --@include storage_tank_unit_columns
);
CREATE UNIQUE INDEX "BlindTankKey" ON "BlindTank" ("WorksID", "ID");

CREATE TABLE "BlindTankOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "BlindTankID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "PumpRate" REAL,
  "ControlFlowForReturns" REAL
);
CREATE UNIQUE INDEX "BlindTankOperationKey" ON "BlindTankOperation" ("WorksID", "RunID", "BlindTankID", "TimeIndex");

CREATE TABLE "BlindTankInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "BlindTankID" INTEGER,
  --@include tank_state_with_cod_columns,
  "NonsettlXCOD" REAL,
  "SldgXCOD" REAL,
  "HydraulicAge" REAL
);
CREATE UNIQUE INDEX "BlindTankInitialKey" ON "BlindTankInitial" ("WorksID", "RunID", "BlindTankID", "StartEndRun");

CREATE TABLE "BlindTankInitialV3" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "BlindTankID" INTEGER,
  "StartEndRun" INTEGER,
  "j" INTEGER,
  "Value" REAL
);
CREATE UNIQUE INDEX "BlindTankInitialV3Key" ON "BlindTankInitialV3" ("WorksID", "RunID", "BlindTankID", "StartEndRun", "j");

CREATE TABLE "BlindTankInitialVols" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "BlindTankID" INTEGER,
  "StartEndRun" INTEGER,
  "VolumeInTank" REAL,
  "Temperature" REAL,
  "HydraulicAge" REAL
);
CREATE UNIQUE INDEX "BlindTankInitialVolsKey" ON "BlindTankInitialVols" ("WorksID", "RunID", "BlindTankID", "StartEndRun");

CREATE TABLE "BlindTankCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "BlindTankID" INTEGER,
  --@include tank_settling_columns
);
CREATE UNIQUE INDEX "BlindTankCalibSwgKey" ON "BlindTankCalibSwg" ("WorksID", "RunID", "BlindTankID");

CREATE TABLE "BlindTankCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "BlindTankID" INTEGER,
  "MixingPropnFill" REAL,
  "MixingPropnDraw" REAL,
  "ScouringParameter" REAL
);
CREATE UNIQUE INDEX "BlindTankCalibUnitKey" ON "BlindTankCalibUnit" ("WorksID", "RunID", "BlindTankID");

-- In-line detention tanks.
CREATE TABLE "InlineTank" (
  --@include storage_tank_unit_columns
);
CREATE UNIQUE INDEX "InlineTankKey" ON "InlineTank" ("WorksID", "ID");

CREATE TABLE "InlineTankOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "InlineTankID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "PumpRate" REAL,
  "ControlFlowForReturns" REAL
);
CREATE UNIQUE INDEX "InlineTankOperationKey" ON "InlineTankOperation" ("WorksID", "RunID", "InlineTankID", "TimeIndex");

CREATE TABLE "InlineTankInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "InlineTankID" INTEGER,
  --@include tank_state_with_age_columns
);
CREATE UNIQUE INDEX "InlineTankInitialKey" ON "InlineTankInitial" ("WorksID", "RunID", "InlineTankID", "StartEndRun");

CREATE TABLE "InlineTankCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "InlineTankID" INTEGER,
  --@include tank_settling_columns
);
CREATE UNIQUE INDEX "InlineTankCalibSwgKey" ON "InlineTankCalibSwg" ("WorksID", "RunID", "InlineTankID");

CREATE TABLE "InlineTankCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "InlineTankID" INTEGER,
  "MixingPropnFill" REAL,
  "MixingPropnDraw" REAL,
  "ScouringParameter" REAL,
  "EmptyTime" REAL
);
CREATE UNIQUE INDEX "InlineTankCalibUnitKey" ON "InlineTankCalibUnit" ("WorksID", "RunID", "InlineTankID");

-- Off-line detention tanks.
CREATE TABLE "OfflineTank" (
  --@include storage_tank_unit_columns
);
CREATE UNIQUE INDEX "OfflineTankKey" ON "OfflineTank" ("WorksID", "ID");

CREATE TABLE "OfflineTankOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "OfflineTankID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "PumpRate" REAL,
  "ControlFlowForReturns" REAL
);
CREATE UNIQUE INDEX "OfflineTankOperationKey" ON "OfflineTankOperation" ("WorksID", "RunID", "OfflineTankID", "TimeIndex");

CREATE TABLE "OfflineTankInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "OfflineTankID" INTEGER,
  --@include tank_state_with_age_columns
);
CREATE UNIQUE INDEX "OfflineTankInitialKey" ON "OfflineTankInitial" ("WorksID", "RunID", "OfflineTankID", "StartEndRun");

CREATE TABLE "OfflineTankCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "OfflineTankID" INTEGER,
  --@include tank_settling_columns
);
CREATE UNIQUE INDEX "OfflineTankCalibSwgKey" ON "OfflineTankCalibSwg" ("WorksID", "RunID", "OfflineTankID");

CREATE TABLE "OfflineTankCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "OfflineTankID" INTEGER,
  "MixingPropnFill" REAL,
  "MixingPropnDraw" REAL,
  "ScouringParameter" REAL
);
CREATE UNIQUE INDEX "OfflineTankCalibUnitKey" ON "OfflineTankCalibUnit" ("WorksID", "RunID", "OfflineTankID");
