-- Black boxes, grit traps and screens: definitions (one row per live unit) and run tables.
-- The keys are unique: a second row with the same key fails the save, which
-- then leaves the works as it was.

CREATE TABLE "BlackBox" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER
);
CREATE UNIQUE INDEX "BlackBoxKey" ON "BlackBox" ("WorksID", "ID");

CREATE TABLE "BlackBoxCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "BBID" INTEGER,
  "Determinand" INTEGER,
  "Model" INTEGER,
  "A" REAL,
  "B" REAL,
  "C" REAL,
  "D" REAL
);
CREATE UNIQUE INDEX "BlackBoxCalibUnitKey" ON "BlackBoxCalibUnit" ("WorksID", "RunID", "BBID", "Determinand");

CREATE TABLE "GritTank" (
  --@include one_outlet_unit_columns
);
CREATE UNIQUE INDEX "GritTankKey" ON "GritTank" ("WorksID", "ID");

CREATE TABLE "GritTankOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "GritTankID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "Grit" REAL
);
CREATE UNIQUE INDEX "GritTankOperationKey" ON "GritTankOperation" ("WorksID", "RunID", "GritTankID", "TimeIndex");

CREATE TABLE "ScreenTank" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "Spacing" REAL,
  "NumberOfStages" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER
);
CREATE UNIQUE INDEX "ScreenTankKey" ON "ScreenTank" ("WorksID", "ID");

CREATE TABLE "ScreenTankCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ScreenID" INTEGER,
  "ScreenRate" REAL
);
CREATE UNIQUE INDEX "ScreenTankCalibSwgKey" ON "ScreenTankCalibSwg" ("WorksID", "RunID", "ScreenID");
