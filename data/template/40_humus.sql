-- Humus tanks (process type 400): the definitions and the calibration of a run.
-- The keys are unique: a second row with the same key fails the save, which then
-- leaves the works as it was.

-- One row per live unit of a works.
CREATE TABLE "HumusTank" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "Area" REAL,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER,
  "SludgeLinkID" INTEGER
);
CREATE UNIQUE INDEX "HumusTankKey" ON "HumusTank" ("WorksID", "ID");

-- The two calibration values of a unit in a run, once they leave their defaults.
CREATE TABLE "HumusTankCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "HumusTankID" INTEGER,
  "PercTSInSludge" REAL,
  "Flow95PercentRemoval" REAL
);
CREATE UNIQUE INDEX "HumusTankCalibSwgKey" ON "HumusTankCalibSwg" ("WorksID", "RunID", "HumusTankID");
