-- Degassers (process type 2750): the definitions and the pressure schedule.

-- One row per live unit of a works.
CREATE TABLE "Degasser" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER
);
CREATE UNIQUE INDEX "DegasserKey" ON "Degasser" ("WorksID", "ID");

-- The operation schedule, one row per schedule row.
CREATE TABLE "DegasserOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "DegasserID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "OperatingPressure" REAL
);
CREATE UNIQUE INDEX "DegasserOperationKey" ON "DegasserOperation" ("WorksID", "RunID", "DegasserID", "TimeIndex");
