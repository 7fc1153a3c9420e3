-- User-defined models (process type 4000): one row per unit of a works, and
-- the run tables, each keyed by works, run and unit (UserID).

CREATE TABLE "User" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "Inlet1ID" INTEGER,
  "Inlet2ID" INTEGER,
  "Inlet3ID" INTEGER,
  "Outlet1ID" INTEGER,
  "Outlet2ID" INTEGER,
  "Outlet3ID" INTEGER
);
CREATE UNIQUE INDEX "UserKey" ON "User" ("WorksID", "ID");

-- Unit specification: ID 1 the number of stages, 2 the number of recycles, then the model's items.
CREATE TABLE "UserCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "UserID" INTEGER,
  "ID" INTEGER,
  "Value" REAL
);
CREATE INDEX "UserCalibUnitKey" ON "UserCalibUnit" ("WorksID", "RunID", "UserID");

-- Kinetic calibration.
CREATE TABLE "UserCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "UserID" INTEGER,
  "ID" INTEGER,
  "Value" REAL
);
CREATE INDEX "UserCalibSwgKey" ON "UserCalibSwg" ("WorksID", "RunID", "UserID");

-- Stoichiometry, kept with the run like the calibration.
CREATE TABLE "UserCalibStoic" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "UserID" INTEGER,
  "ID" INTEGER,
  "Value" REAL
);
CREATE INDEX "UserCalibStoicKey" ON "UserCalibStoic" ("WorksID", "RunID", "UserID");

-- Switching parameters, kept with the run like the calibration.
CREATE TABLE "UserCalibSwitches" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "UserID" INTEGER,
  "ID" INTEGER,
  "Value" REAL
);
CREATE INDEX "UserCalibSwitchesKey" ON "UserCalibSwitches" ("WorksID", "RunID", "UserID");

-- Flow distribution per stage and item.
CREATE TABLE "UserDistribution" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "UserID" INTEGER,
  "Stage" INTEGER,
  "ID" INTEGER,
  "Value" REAL
);
CREATE INDEX "UserDistributionKey" ON "UserDistribution" ("WorksID", "RunID", "UserID");

-- States per stage: StartEndRun 0 the start of the run, 1 its end.
CREATE TABLE "UserInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "UserID" INTEGER,
  "Stage" INTEGER,
  "StartEndRun" INTEGER,
  "ID" INTEGER,
  "Value" REAL
);
CREATE INDEX "UserInitialKey" ON "UserInitial" ("WorksID", "RunID", "UserID");

-- Internal recycles, numbered from 1; the flow in m3/h.
CREATE TABLE "UserRecycles" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "UserID" INTEGER,
  "Recycle" INTEGER,
  "FromStage" INTEGER,
  "ToStage" INTEGER,
  "StageFlow" REAL
);
CREATE INDEX "UserRecyclesKey" ON "UserRecycles" ("WorksID", "RunID", "UserID");

-- The operation schedule: one row per schedule row (TimeIndex from 0) and column (ID from 1).
CREATE TABLE "UserOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "UserID" INTEGER,
  "TimeIndex" REAL,
  "Hours" REAL,
  "ID" INTEGER,
  "Value" REAL
);
CREATE INDEX "UserOperationKey" ON "UserOperation" ("WorksID", "RunID", "UserID");
