-- Tables that every unit module shares.

-- One row per unit and run: whether the unit appears in the process reports.
CREATE TABLE "ProcessReport" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ProcessID" INTEGER,
  "InstanceID" INTEGER,
  "Report" INTEGER
);
CREATE INDEX "ProcessReportKey" ON "ProcessReport" ("WorksID", "RunID", "ProcessID", "InstanceID");
