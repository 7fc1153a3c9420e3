-- Lamella settlers (process type 250): the definitions and the run tables.
-- The keys are unique: a second row with the same key fails the save, which then
-- leaves the works as it was.

-- One row per live unit of a works.
CREATE TABLE "LamellaTank" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "Volume" REAL,
  "Area" REAL,
  "Length" REAL,
  "PlateArea" REAL,
  "PlateLength" REAL,
  "PlateSubmergence" REAL,
  "PlateSpacing" REAL,
  "PlateAngle" REAL,
  "NumberOfStages" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER,
  "SludgeLinkID" INTEGER
);
CREATE UNIQUE INDEX "LamellaTankKey" ON "LamellaTank" ("WorksID", "ID");

-- The operation schedule, one row per schedule row.
CREATE TABLE "LamellaTankOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "LamellaTankID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "SludgePercTS" REAL
);
CREATE UNIQUE INDEX "LamellaTankOperationKey" ON "LamellaTankOperation" ("WorksID", "RunID", "LamellaTankID", "TimeIndex");

-- Stage states of models 1 and 2 at the start (0) and end (1) of the run.
CREATE TABLE "LamellaTankInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "LamellaTankID" INTEGER,
  "Stage" INTEGER,
  --@include tank_state_columns,
  "Temperature" REAL,
  "SettlXCOD" REAL,
  "NonSettlXCOD" REAL,
  "SolCOD" REAL
);
CREATE UNIQUE INDEX "LamellaTankInitialKey" ON "LamellaTankInitial" ("WorksID", "RunID", "LamellaTankID", "Stage", "StartEndRun");

-- Stage states of models 3 to 5, one row per state set, stage and value
-- number j (the last j of a stage is its temperature).
CREATE TABLE "LamellaTankInitialV3" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "LamellaTankID" INTEGER,
  "StartEndRun" INTEGER,
  "j" INTEGER,
  "Stage" INTEGER,
  "Value" REAL
);
CREATE UNIQUE INDEX "LamellaTankInitialV3Key" ON "LamellaTankInitialV3" ("WorksID", "RunID", "LamellaTankID", "StartEndRun", "j", "Stage");

-- Sewage calibration, only for units whose set is not the default.
CREATE TABLE "LamellaTankCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "LamellaTankID" INTEGER,
  "SettlFractParticBOD" REAL,
  "SettlFractVS" REAL,
  "SettlFractNVS" REAL,
  "SettlFractXON" REAL,
  "SettlingK" REAL,
  "Settlingh" REAL
);
CREATE UNIQUE INDEX "LamellaTankCalibSwgKey" ON "LamellaTankCalibSwg" ("WorksID", "RunID", "LamellaTankID");

-- Process calibration, only for units whose set is not the default.
CREATE TABLE "LamellaTankCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "LamellaTankID" INTEGER,
  "ScouringParameter" REAL,
  "SludgeSpGravity" REAL
);
CREATE UNIQUE INDEX "LamellaTankCalibUnitKey" ON "LamellaTankCalibUnit" ("WorksID", "RunID", "LamellaTankID");
