-- Sand filters (process type 4300): the definitions and the run tables. The
-- calibration tables hold no rows the module writes; they are kept so that
-- deleting a works or a run finds them.

-- One row per live unit of a works.
CREATE TABLE "SANDTank" (
  --@include sludge_settler_unit_columns,
  "BypassLinkID" INTEGER
);
CREATE UNIQUE INDEX "SANDTankKey" ON "SANDTank" ("WorksID", "ID");

-- The operation schedule, one row per schedule row.
CREATE TABLE "SANDTankOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SANDTankID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "Flow" REAL,
  "Fraction" REAL,
  "Time" REAL,
  "TSS" REAL,
  "CycleTime" REAL,
  "Best" REAL,
  "Foul" REAL,
  "Worst" REAL,
  "Phase" REAL
);
CREATE UNIQUE INDEX "SANDTankOperationKey" ON "SANDTankOperation" ("WorksID", "RunID", "SANDTankID", "TimeIndex");

-- Stage states at the start (0) and end (1) of the run: values 1 to 72 and the temperature (73).
CREATE TABLE "SANDTankInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SANDTankID" INTEGER,
  "StartEndRun" INTEGER,
  "CompID" INTEGER,
  "Stage" INTEGER,
  "Value" REAL
);
CREATE UNIQUE INDEX "SANDTankInitialKey" ON "SANDTankInitial" ("WorksID", "RunID", "SANDTankID", "StartEndRun", "Stage", "CompID");

CREATE TABLE "SANDTankCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SANDTankID" INTEGER
);
CREATE TABLE "SANDTankCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SANDTankID" INTEGER
);
