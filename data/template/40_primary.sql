-- Primary settling tanks (process type 200): the definitions and the run tables.
-- The keys are unique: a second row with the same key fails the save, which then
-- leaves the works as it was.

-- One row per live unit of a works.
CREATE TABLE "PrimaryTank" (
  --@include sludge_settler_unit_columns
);
CREATE UNIQUE INDEX "PrimaryTankKey" ON "PrimaryTank" ("WorksID", "ID");

-- The operation schedule, one row per schedule row.
CREATE TABLE "PrimaryTankOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "PrimaryTankID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "SludgePercTS" REAL,
  "Dose" REAL
);
CREATE UNIQUE INDEX "PrimaryTankOperationKey" ON "PrimaryTankOperation" ("WorksID", "RunID", "PrimaryTankID", "TimeIndex");

-- Stage states of models 1 and 2 at the start (0) and end (1) of the run.
CREATE TABLE "PrimaryTankInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "PrimaryTankID" INTEGER,
  "Stage" INTEGER,
  --@include tank_state_columns,
  "Temperature" REAL,
  "SettlXCOD" REAL,
  "NonSettlXCOD" REAL,
  "SolCOD" REAL
);
CREATE UNIQUE INDEX "PrimaryTankInitialKey" ON "PrimaryTankInitial" ("WorksID", "RunID", "PrimaryTankID", "Stage", "StartEndRun");

-- Stage states of the other models, one row per state set, stage and value
-- number j (the last j of a stage is its temperature).
CREATE TABLE "PrimaryTankInitialV3" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "PrimaryTankID" INTEGER,
  "StartEndRun" INTEGER,
  "j" INTEGER,
  "Stage" INTEGER,
  "Value" REAL
);
CREATE UNIQUE INDEX "PrimaryTankInitialV3Key" ON "PrimaryTankInitialV3" ("WorksID", "RunID", "PrimaryTankID", "StartEndRun", "j", "Stage");

-- Sewage calibration, only for units whose set is not the default.
CREATE TABLE "PrimaryTankCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "PrimaryTankID" INTEGER,
  "SettlFractParticBOD" REAL,
  "SettlFractVS" REAL,
  "SettlFractNVS" REAL,
  "SettlFractXON" REAL,
  "SettlingK" REAL,
  "Settlingh" REAL,
  --@series MetalsData 1 8 REAL
);
CREATE UNIQUE INDEX "PrimaryTankCalibSwgKey" ON "PrimaryTankCalibSwg" ("WorksID", "RunID", "PrimaryTankID");

-- Process calibration, only for units whose set is not the default.
CREATE TABLE "PrimaryTankCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "PrimaryTankID" INTEGER,
  "ScouringParameter" REAL,
  "SludgeSpGravity" REAL
);
CREATE UNIQUE INDEX "PrimaryTankCalibUnitKey" ON "PrimaryTankCalibUnit" ("WorksID", "RunID", "PrimaryTankID");
