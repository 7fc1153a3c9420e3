-- Partner-model settling tanks (process type 4100): the definitions and the run tables.

-- One row per live unit of a works.
CREATE TABLE "VESKSEDTank" (
  --@include sludge_settler_unit_columns
);
CREATE UNIQUE INDEX "VESKSEDTankKey" ON "VESKSEDTank" ("WorksID", "ID");

-- The operation schedule, one row per schedule row (at most 1001).
CREATE TABLE "VESKSEDTankOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "VESKSEDTankID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "SludgePercTS" REAL,
  "Conductivity" REAL,
  "Turbidity" REAL,
  "Dose" REAL,
  "DoseRate" REAL,
  "Setpoint" REAL
);
CREATE UNIQUE INDEX "VESKSEDTankOperationKey" ON "VESKSEDTankOperation" ("WorksID", "RunID", "VESKSEDTankID", "TimeIndex");

-- Stage states at the start (0) and end (1) of the run: values 1 to 75, the
-- temperature (76) of every stage, and the unit's extra state (77, stage 1).
CREATE TABLE "VESKSEDTankInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "VESKSEDTankID" INTEGER,
  "StartEndRun" INTEGER,
  "j" INTEGER,
  "Stage" INTEGER,
  "Value" REAL
);
CREATE UNIQUE INDEX "VESKSEDTankInitialKey" ON "VESKSEDTankInitial" ("WorksID", "RunID", "VESKSEDTankID", "StartEndRun", "Stage", "j");

-- Sewage calibration, a row only once a unit leaves its defaults.
CREATE TABLE "VESKSEDTankCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "VESKSEDTankID" INTEGER,
  "SettlFractParticBOD" REAL,
  "SettlFractVS" REAL,
  "SettlFractNVS" REAL,
  "SettlFractXON" REAL,
  "SettlingK" REAL,
  "Settlingh" REAL,
  "VESK1" REAL, "VESK2" REAL, "VESK3" REAL, "VESK4" REAL, "VESK5" REAL, "VESK6" REAL, "VESK7" REAL, "VESK8" REAL,
  "VESK9" REAL, "VESK10" REAL, "VESK11" REAL, "VESK12" REAL, "VESK13" REAL, "VESK14" REAL, "VESK15" REAL, "VESK16" REAL
);
CREATE UNIQUE INDEX "VESKSEDTankCalibSwgKey" ON "VESKSEDTankCalibSwg" ("WorksID", "RunID", "VESKSEDTankID");

-- Process calibration and the dose controller, a row only once a unit leaves its defaults.
CREATE TABLE "VESKSEDTankCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "VESKSEDTankID" INTEGER,
  "ScouringParameter" REAL,
  "SludgeSpGravity" REAL,
  "AE" REAL,
  "BAS" REAL,
  "Type" INTEGER,
  "Control" INTEGER,
  "Ideal" INTEGER,
  "bias" REAL,
  "gain" REAL,
  "tau" REAL,
  "min_out" REAL,
  "max_out" REAL,
  "tol" REAL
);
CREATE UNIQUE INDEX "VESKSEDTankCalibUnitKey" ON "VESKSEDTankCalibUnit" ("WorksID", "RunID", "VESKSEDTankID");
