-- Oxygenators (process type 3050): the definitions, the operation schedule and
-- the start and end states.

-- One row per live unit of a works.
CREATE TABLE "Oxygenator" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Volume" REAL,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER
);
CREATE UNIQUE INDEX "OxygenatorKey" ON "Oxygenator" ("WorksID", "ID");

-- The operation schedule, one row per schedule row.
CREATE TABLE "OxygenatorOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "OxygenatorID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "KLa" REAL,
  "Pressure" REAL,
  "YO2" REAL
);
CREATE UNIQUE INDEX "OxygenatorOperationKey" ON "OxygenatorOperation" ("WorksID", "RunID", "OxygenatorID", "TimeIndex");

-- The start (StartEndRun 0) and end (1) states of each unit: the 44 components and the temperature.
CREATE TABLE "OxygenatorInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "OxygenatorID" INTEGER,
  "StartEndRun" INTEGER,
  --@series Comp 1 44 REAL,
  "Temperature" REAL
);
CREATE UNIQUE INDEX "OxygenatorInitialKey" ON "OxygenatorInitial" ("WorksID", "RunID", "OxygenatorID", "StartEndRun");
