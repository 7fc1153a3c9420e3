-- Anaerobic digesters (process type 800): first-order digesters (model 1) and
-- bacterial-group digesters (model 2). First-order digesters: the definitions,
-- the start and end states and the sewage calibration.

-- One row per live first-order digester of a works.
CREATE TABLE "MAD1" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "SludgeVolume" REAL,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER
);
CREATE UNIQUE INDEX "MAD1Key" ON "MAD1" ("WorksID", "ID");

-- The start (StartEndRun 0) and end (1) states, mg/l.
CREATE TABLE "MAD1Initial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "MAD1ID" INTEGER,
  "StartEndRun" INTEGER,
  "BOD" REAL,
  "DegradSolids" REAL,
  "NVSolids" REAL,
  "NH3" REAL,
  "NO3" REAL,
  "PO4" REAL,
  "NonDegradSolids" REAL
);
CREATE UNIQUE INDEX "MAD1InitialKey" ON "MAD1Initial" ("WorksID", "RunID", "MAD1ID", "StartEndRun");

-- A digester's own sewage calibration; none while it runs on the defaults.
CREATE TABLE "MAD1CalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "MAD1ID" INTEGER,
  "SolidsDegradRate" REAL,
  "DegradFraction" REAL
);
CREATE UNIQUE INDEX "MAD1CalibSwgKey" ON "MAD1CalibSwg" ("WorksID", "RunID", "MAD1ID");

-- Bacterial-group digesters (model 2): the definitions, the ions of the
-- operation rows, the start and end states and the sewage calibration.

-- One row per live bacterial-group digester of a works.
CREATE TABLE "MAD2" (
  --@include digester_unit_columns
);
CREATE UNIQUE INDEX "MAD2Key" ON "MAD2" ("WorksID", "ID");

-- The operation rows: the ions of the engine's charge balance, mg/l (a
-- monovalent cation, a divalent cation and an anion).
CREATE TABLE "MAD2Operation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "MAD2ID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "Sodium" REAL,
  "Calcium" REAL,
  "Chloride" REAL
);
CREATE UNIQUE INDEX "MAD2OperationKey" ON "MAD2Operation" ("WorksID", "RunID", "MAD2ID", "TimeIndex");

-- The start (StartEndRun 0) and end (1) states: the sludge and gas states and the carbonate memory.
CREATE TABLE "MAD2Initial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "MAD2ID" INTEGER,
  "StartEndRun" INTEGER,
  "Carbohydrate" REAL,
  "Glucose" REAL,
  "Acetate" REAL,
  "Propionate" REAL,
  "Butyrate" REAL,
  "GlucoseFermenters" REAL,
  "AcetateFermenters" REAL,
  "PropionateFermenters" REAL,
  "ButyrateFermenters" REAL,
  "HydrogenFermenters" REAL,
  "CH4" REAL,
  "H2" REAL,
  "CO2" REAL,
  "N2" REAL,
  "NVSolids" REAL,
  "PO4" REAL,
  "NH3" REAL,
  "NO3" REAL,
  "NonDegradSolids" REAL,
  "TimeLast" INTEGER,
  "CH4Rate" REAL,
  "H2Rate" REAL,
  "CO2Rate" REAL,
  "H2CO3" REAL,
  "HCO3" REAL,
  "CO3" REAL,
  "H2CO3Old" REAL,
  "HCO3Old" REAL,
  "CO3Old" REAL,
  "OldTime" INTEGER,
  "pH" REAL
);
CREATE UNIQUE INDEX "MAD2InitialKey" ON "MAD2Initial" ("WorksID", "RunID", "MAD2ID", "StartEndRun");

-- A digester's own sewage calibration; none while it runs on the defaults.
CREATE TABLE "MAD2CalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "MAD2ID" INTEGER,
  "GlucoseFermentersFraction" REAL,
  "AcetateFermentersFraction" REAL,
  "ButyrateFermentersFraction" REAL,
  "PropionateFermentersFraction" REAL,
  "HydrogenFermentersFraction" REAL,
  "DegradFraction" REAL
);
CREATE UNIQUE INDEX "MAD2CalibSwgKey" ON "MAD2CalibSwg" ("WorksID", "RunID", "MAD2ID");

-- Temperature-corrected bacterial-group (model 3) and COD-loading (model 4)
-- digesters: the definitions, then every run value in long form, one row per
-- Value ID.
CREATE TABLE "MAD" (
  --@include digester_unit_columns
);
CREATE UNIQUE INDEX "MADKey" ON "MAD" ("WorksID", "ID");

-- The start (StartEndRun 0) and end (1) states, Value IDs 1 to 41.
CREATE TABLE "MADInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ProcessID" INTEGER,
  "StartEndRun" INTEGER,
  "Value ID" INTEGER,
  "Value" REAL
);
CREATE UNIQUE INDEX "MADInitialKey" ON "MADInitial" ("WorksID", "RunID", "ProcessID", "StartEndRun", "Value ID");

-- The operation rows: Value ID 1 the hours, 2 to 5 the four operating values.
CREATE TABLE "MADOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ProcessID" INTEGER,
  "StartEndRun" INTEGER,
  "TimeIndex" INTEGER,
  "Value ID" INTEGER,
  "Value" REAL
);
CREATE UNIQUE INDEX "MADOperationKey" ON "MADOperation" ("WorksID", "RunID", "ProcessID", "TimeIndex", "Value ID");

-- A digester's own sewage calibration, Value IDs 1 to 18; none while it runs on the defaults.
CREATE TABLE "MADCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ProcessID" INTEGER,
  "Value ID" INTEGER,
  "Value" REAL
);
CREATE UNIQUE INDEX "MADCalibSwgKey" ON "MADCalibSwg" ("WorksID", "RunID", "ProcessID", "Value ID");

-- AS2ADM stream converters: the definitions, and each converter's own conversion
-- parameters, one row per parameter (ID 1 to 10); none while it runs on the defaults.
CREATE TABLE "AS2ADM" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER
);
CREATE UNIQUE INDEX "AS2ADMKey" ON "AS2ADM" ("WorksID", "ID");
CREATE TABLE "AS2ADM_CalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ProcessID" INTEGER,
  "ID" INTEGER,
  "Value" REAL
);
CREATE UNIQUE INDEX "AS2ADM_CalibSwgKey" ON "AS2ADM_CalibSwg" ("WorksID", "RunID", "ProcessID", "ID");

-- ADM2AS stream converters: the definitions, and each converter's own conversion
-- parameters, one row per parameter (ID 1 to 8); none while it runs on the defaults.
CREATE TABLE "ADM2AS" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER
);
CREATE UNIQUE INDEX "ADM2ASKey" ON "ADM2AS" ("WorksID", "ID");
CREATE TABLE "ADM2AS_CalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ProcessID" INTEGER,
  "ID" INTEGER,
  "Value" REAL
);
CREATE UNIQUE INDEX "ADM2AS_CalibSwgKey" ON "ADM2AS_CalibSwg" ("WorksID", "RunID", "ProcessID", "ID");
