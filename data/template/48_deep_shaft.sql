-- Deep shafts (process type 2700): the definitions and the run tables.

-- One row per live unit of a works.
CREATE TABLE "DeepShaft" (
  --@include wastage_unit_columns,
  "ShaftDepth" REAL,
  "DowncomerDepth" REAL,
  "RiserDepth" REAL,
  "StagesAboveDowncomer" INTEGER,
  "StagesBelowDowncomer" INTEGER,
  "RiserStages" INTEGER,
  "CSARiser" REAL,
  "CSADowncomer" REAL,
  "CSABase" REAL,
  "RiserDiameter" REAL,
  "DowncomerDiameter" REAL,
  "BaseDiameter" REAL,
  "DegasserStages1" INTEGER,
  "DegasserStages2" INTEGER,
  "DegasserDepth" REAL,
  "DegasserCSA1" REAL,
  "DegasserCSA2" REAL,
  "DegasserDiameter1" REAL,
  "DegasserDiameter2" REAL
);
CREATE UNIQUE INDEX "DeepShaftKey" ON "DeepShaft" ("WorksID", "ID");

-- The operation schedule, one row per schedule row.
CREATE TABLE "DeepShaftOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "DeepShaftID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "WastageFlow" REAL,
  "WastagePumpsRunTime" REAL,
  "WastageInterval" REAL,
  "DowncomerAir" REAL,
  "RiserAir" REAL,
  "MetalDose" REAL,
  "MetalFlow" REAL
);
CREATE UNIQUE INDEX "DeepShaftOperationKey" ON "DeepShaftOperation" ("WorksID", "RunID", "DeepShaftID", "TimeIndex");

-- Stage states at the start (0) and end (1) of the run.
CREATE TABLE "DeepShaftInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "DeepShaftID" INTEGER,
  "Stage" INTEGER,
  "StartEndRun" INTEGER,
  --@series Comp 1 26 REAL
);
CREATE UNIQUE INDEX "DeepShaftInitialKey" ON "DeepShaftInitial" ("WorksID", "RunID", "DeepShaftID", "Stage", "StartEndRun");

-- The liquid temperature at the start (0) and end (1) of the run.
CREATE TABLE "DeepShaftTemperature" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "DeepShaftID" INTEGER,
  "StartEndRun" INTEGER,
  "Temperature" REAL
);
CREATE UNIQUE INDEX "DeepShaftTemperatureKey" ON "DeepShaftTemperature" ("WorksID", "RunID", "DeepShaftID", "StartEndRun");

-- Kinetic parameters, only for units whose set is not the default; a unit fills
-- the columns of its model's prefix.
CREATE TABLE "DeepShaftCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "DeepShaftID" INTEGER,
  --@series ZemParam 1 30 REAL,
  --@series IAWQ1Param 1 26 REAL,
  --@series IAWQ2Param 1 80 REAL
);
CREATE UNIQUE INDEX "DeepShaftCalibSwgKey" ON "DeepShaftCalibSwg" ("WorksID", "RunID", "DeepShaftID");

-- Process calibration, only for units whose set is not the default.
CREATE TABLE "DeepShaftCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "DeepShaftID" INTEGER,
  "O2MoleFraction" REAL,
  "OperatingPressure" REAL,
  "Roughness" REAL,
  "BubbleDiameter" REAL
);
CREATE UNIQUE INDEX "DeepShaftCalibUnitKey" ON "DeepShaftCalibUnit" ("WorksID", "RunID", "DeepShaftID");
