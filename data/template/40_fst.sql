-- FST sedimentation tanks (process type 750): the definitions and the run tables.
-- The keys are unique: a second row with the same key fails the save, which then
-- leaves the works as it was.

-- One row per live unit of a works.
CREATE TABLE "FST" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Area" REAL,
  "Depth" REAL,
  "PlateStart" INTEGER,
  "IncludeLamella" INTEGER,
  "PlateAngle" REAL,
  "PlateArea" REAL,
  "PlateFraction" REAL,
  "PlateSpacing" REAL,
  "SWD" REAL,
  "CylinderHeight" REAL,
  "OuterDiam" REAL,
  "InnerDiam" REAL,
  "BaseOuter" REAL,
  "BaseInner" REAL,
  "Shape" INTEGER,
  --@include final_settler_columns
);
CREATE UNIQUE INDEX "FSTKey" ON "FST" ("WorksID", "ID");

-- The operation schedule, one row per schedule row.
CREATE TABLE "FSTOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "FSTID" INTEGER,
  --@include settler_operation_columns,
  "DoseType" INTEGER,
  "Dose" REAL,
  "DoseFlow" REAL,
  "DoseConc" REAL
);
CREATE UNIQUE INDEX "FSTOperationKey" ON "FSTOperation" ("WorksID", "RunID", "FSTID", "TimeIndex");

-- Layer states at the start (0) and end (1) of the run.
CREATE TABLE "FSTInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "FSTID" INTEGER,
  --@include settler_layer_state_columns
);
CREATE UNIQUE INDEX "FSTInitialKey" ON "FSTInitial" ("WorksID", "RunID", "FSTID", "Stage", "StartEndRun");

-- The wastage controller's integral error at the start (0) and end (1) of the run.
CREATE TABLE "FSTWastage" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "FSTID" INTEGER,
  "StartEndRun" INTEGER,
  "IntegralWastageError" REAL
);
CREATE UNIQUE INDEX "FSTWastageKey" ON "FSTWastage" ("WorksID", "RunID", "FSTID", "StartEndRun");

-- Sewage calibration, only for units whose set is not the default.
CREATE TABLE "FSTCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "FSTID" INTEGER,
  "Settleability" REAL,
  "VesilindVelocity" REAL,
  "MaximumVelocity" REAL,
  "HinderedParam" REAL,
  "DiscreteParam" REAL,
  "FlocOnset" REAL,
  "NSettlFraction" REAL,
  "Coag1" REAL,
  "Coag2" REAL,
  "Coag3" REAL,
  "SSVI" REAL,
  "SSVIChoice" INTEGER
);
CREATE UNIQUE INDEX "FSTCalibSwgKey" ON "FSTCalibSwg" ("WorksID", "RunID", "FSTID");

-- Process calibration, only for units whose set is not the default.
CREATE TABLE "FSTCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "FSTID" INTEGER,
  "Gain" REAL,
  "IntegralTime" REAL
);
CREATE UNIQUE INDEX "FSTCalibUnitKey" ON "FSTCalibUnit" ("WorksID", "RunID", "FSTID");
