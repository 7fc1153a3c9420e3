-- Thickeners (process type 5700) and sludge dewatering units (1600): the
-- definitions and the calibration of each run, at most one row per unit and run.

CREATE TABLE "Thickener" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "Outlet1LinkID" INTEGER,
  "Outlet2LinkID" INTEGER
);
CREATE UNIQUE INDEX "ThickenerKey" ON "Thickener" ("WorksID", "ID");

CREATE TABLE "ThickenerCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ThickenerID" INTEGER,
  "Solids" REAL,
  "Recovery" REAL,
  "Ferric" REAL,
  "Ferrous" REAL,
  "Lime" REAL,
  "Alum" REAL,
  "Poly" REAL
);
CREATE UNIQUE INDEX "ThickenerCalibUnitKey" ON "ThickenerCalibUnit" ("WorksID", "RunID", "ThickenerID");

CREATE TABLE "Dewater" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "Outlet1LinkID" INTEGER,
  "Outlet2LinkID" INTEGER
);
CREATE UNIQUE INDEX "DewaterKey" ON "Dewater" ("WorksID", "ID");

CREATE TABLE "DewaterCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "DewaterID" INTEGER,
  "Solids" REAL,
  "Recovery" REAL,
  "Ferric" REAL,
  "Ferrous" REAL,
  "Lime" REAL,
  "Alum" REAL,
  "Poly" REAL
);
CREATE UNIQUE INDEX "DewaterCalibUnitKey" ON "DewaterCalibUnit" ("WorksID", "RunID", "DewaterID");
