-- ADM1 digesters (process type 850): the definitions, then the run values in
-- long form, one row per Value ID.
CREATE TABLE "ADM" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "SludgeVolume" REAL,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER,
  "InletHXID" INTEGER,
  "OutletHXID" INTEGER,
  "OutletGasID" INTEGER
);
CREATE UNIQUE INDEX "ADMKey" ON "ADM" ("WorksID", "ID");

-- The start (StartEndRun 0) and end (1) states, Value IDs 1 to 43.
CREATE TABLE "ADMInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ProcessID" INTEGER,
  "StartEndRun" INTEGER,
  "Value ID" INTEGER,
  "Value" REAL
);
CREATE UNIQUE INDEX "ADMInitialKey" ON "ADMInitial" ("WorksID", "RunID", "ProcessID", "StartEndRun", "Value ID");

-- The ambient temperatures of the heat losses, one row per change.
CREATE TABLE "ADMOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ProcessID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "AirTemp" REAL,
  "GroundTemp" REAL
);
CREATE UNIQUE INDEX "ADMOperationKey" ON "ADMOperation" ("WorksID", "RunID", "ProcessID", "TimeIndex");

-- A digester's own model parameters, Value IDs 1 to 123; none while it runs on the defaults.
CREATE TABLE "ADMCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ProcessID" INTEGER,
  "Value ID" INTEGER,
  "Value" REAL
);
CREATE UNIQUE INDEX "ADMCalibSwgKey" ON "ADMCalibSwg" ("WorksID", "RunID", "ProcessID", "Value ID");

-- The operating values, Value IDs 1 to 34, of every digester.
CREATE TABLE "ADMCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ProcessID" INTEGER,
  "Value ID" INTEGER,
  "Value" REAL
);
CREATE UNIQUE INDEX "ADMCalibUnitKey" ON "ADMCalibUnit" ("WorksID", "RunID", "ProcessID", "Value ID");

-- Food-waste converters (process type 5900): the definitions, and each
-- converter's own conversion matrices (Isp1 1 the first, 0 the second; iVal
-- the column, jVal the row); none while it runs on the defaults.
CREATE TABLE "FoodWaste" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER
);
CREATE UNIQUE INDEX "FoodWasteKey" ON "FoodWaste" ("WorksID", "ID");
CREATE TABLE "FoodWasteCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "Isp1" INTEGER,
  "iVal" INTEGER,
  "jVal" INTEGER,
  "Value" REAL
);
CREATE UNIQUE INDEX "FoodWasteCalibSwgKey" ON "FoodWasteCalibSwg" ("WorksID", "RunID", "ID", "Isp1", "iVal", "jVal");
