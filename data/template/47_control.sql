-- PID controllers (process type 1000): the definitions and the run tables.
-- The keys are unique: a second row with the same key fails the save, which then
-- leaves the works as it was.

-- One row per live unit of a works.
CREATE TABLE "PID" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER
);
CREATE UNIQUE INDEX "PIDKey" ON "PID" ("WorksID", "ID");

-- The connections, the settings and the display codes, one row per unit and run.
CREATE TABLE "PIDCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "PIDID" INTEGER,
  "InputType" INTEGER,
  "InputLocation" INTEGER,
  "InputStage" INTEGER,
  "InputDet" INTEGER,
  "OutputType" INTEGER,
  "OutputLocation" INTEGER,
  "OutputStage" INTEGER,
  "OutputDet" INTEGER,
  "Action" INTEGER,
  "Sign" INTEGER,
  "Time" REAL,
  "Gain" REAL,
  "GainFactor" REAL,
  "IntegralTime" REAL,
  "DerivativeTime" REAL,
  "MaximumOutput" REAL,
  "MinimumOutput" REAL,
  "InstPosHyst" REAL,
  "InstNegHyst" REAL,
  "ContPosHyst" REAL,
  "ContNegHyst" REAL,
  "Top" REAL,
  "Zero" REAL,
  "Offset" REAL,
  "Input" TEXT,
  "Output" TEXT
);
CREATE UNIQUE INDEX "PIDCalibUnitKey" ON "PIDCalibUnit" ("WorksID", "RunID", "PIDID");

-- The set-point schedule, one row per schedule row.
CREATE TABLE "PIDOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "PIDID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "Setpoint" REAL
);
CREATE UNIQUE INDEX "PIDOperationKey" ON "PIDOperation" ("WorksID", "RunID", "PIDID", "TimeIndex");

-- The start (StartEndRun 0) and current or end (1) state of every unit.
CREATE TABLE "PIDInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "PIDID" INTEGER,
  "StartEndRun" INTEGER,
  "IntegralError" REAL,
  "Output" REAL,
  "OldError" REAL,
  "OldTime" REAL,
  "OldError2" REAL,
  "OldTime2" REAL,
  "OldOutput" REAL,
  "LastTime" REAL
);
CREATE UNIQUE INDEX "PIDInitialKey" ON "PIDInitial" ("WorksID", "RunID", "PIDID", "StartEndRun");
