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
  "Comp1" REAL,
  "Comp2" REAL,
  "Comp3" REAL,
  "Comp4" REAL,
  "Comp5" REAL,
  "Comp6" REAL,
  "Comp7" REAL,
  "Comp8" REAL,
  "Comp9" REAL,
  "Comp10" REAL,
  "Comp11" REAL,
  "Comp12" REAL,
  "Comp13" REAL,
  "Comp14" REAL,
  "Comp15" REAL,
  "Comp16" REAL,
  "Comp17" REAL,
  "Comp18" REAL,
  "Comp19" REAL,
  "Comp20" REAL,
  "Comp21" REAL,
  "Comp22" REAL,
  "Comp23" REAL,
  "Comp24" REAL,
  "Comp25" REAL,
  "Comp26" REAL,
  "Comp27" REAL,
  "Comp28" REAL,
  "Comp29" REAL,
  "Comp30" REAL,
  "Comp31" REAL,
  "Comp32" REAL,
  "Comp33" REAL,
  "Comp34" REAL,
  "Comp35" REAL,
  "Comp36" REAL,
  "Comp37" REAL,
  "Comp38" REAL,
  "Comp39" REAL,
  "Comp40" REAL,
  "Comp41" REAL,
  "Comp42" REAL,
  "Comp43" REAL,
  "Comp44" REAL,
  "Temperature" REAL
);
CREATE UNIQUE INDEX "OxygenatorInitialKey" ON "OxygenatorInitial" ("WorksID", "RunID", "OxygenatorID", "StartEndRun");
