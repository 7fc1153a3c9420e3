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

-- Parameter setters (process type 5400): one row per live setter of a works.
CREATE TABLE "ParameterSetter" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Model" INTEGER,
  "Name" TEXT
);
CREATE UNIQUE INDEX "ParameterSetterKey" ON "ParameterSetter" ("WorksID", "ID");

-- The ten targets of a setter, one row per setter and run.
CREATE TABLE "ParameterSetterCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ParamSetID" INTEGER,
  "1InType" INTEGER, "1InUnit" INTEGER, "1InStage" INTEGER, "1InDet" INTEGER, "1Input" TEXT,
  "2InType" INTEGER, "2InUnit" INTEGER, "2InStage" INTEGER, "2InDet" INTEGER, "2Input" TEXT,
  "3InType" INTEGER, "3InUnit" INTEGER, "3InStage" INTEGER, "3InDet" INTEGER, "3Input" TEXT,
  "4InType" INTEGER, "4InUnit" INTEGER, "4InStage" INTEGER, "4InDet" INTEGER, "4Input" TEXT,
  "5InType" INTEGER, "5InUnit" INTEGER, "5InStage" INTEGER, "5InDet" INTEGER, "5Input" TEXT,
  "6InType" INTEGER, "6InUnit" INTEGER, "6InStage" INTEGER, "6InDet" INTEGER, "6Input" TEXT,
  "7InType" INTEGER, "7InUnit" INTEGER, "7InStage" INTEGER, "7InDet" INTEGER, "7Input" TEXT,
  "8InType" INTEGER, "8InUnit" INTEGER, "8InStage" INTEGER, "8InDet" INTEGER, "8Input" TEXT,
  "9InType" INTEGER, "9InUnit" INTEGER, "9InStage" INTEGER, "9InDet" INTEGER, "9Input" TEXT,
  "10InType" INTEGER, "10InUnit" INTEGER, "10InStage" INTEGER, "10InDet" INTEGER, "10Input" TEXT
);
CREATE UNIQUE INDEX "ParameterSetterCalibUnitKey" ON "ParameterSetterCalibUnit" ("WorksID", "RunID", "ParamSetID");

-- The schedule, one row per schedule row: from Hours on, one value per target.
CREATE TABLE "ParameterSetterOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ParamSetID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "1value" REAL, "2value" REAL, "3value" REAL, "4value" REAL, "5value" REAL,
  "6value" REAL, "7value" REAL, "8value" REAL, "9value" REAL, "10value" REAL
);
CREATE UNIQUE INDEX "ParameterSetterOperationKey" ON "ParameterSetterOperation" ("WorksID", "RunID", "ParamSetID", "TimeIndex");

-- Ladder-logic controllers (process type 1050): one row per live unit of a works.
CREATE TABLE "PLC" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Model" INTEGER,
  "Name" TEXT
);
CREATE UNIQUE INDEX "PLCKey" ON "PLC" ("WorksID", "ID");

-- The five inputs, the output and its interval, one row per unit and run.
CREATE TABLE "PLCCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "PLCID" INTEGER,
  "InType1" INTEGER, "InType2" INTEGER, "InType3" INTEGER, "InType4" INTEGER, "InType5" INTEGER,
  "InUnit1" INTEGER, "InUnit2" INTEGER, "InUnit3" INTEGER, "InUnit4" INTEGER, "InUnit5" INTEGER,
  "InStage1" INTEGER, "InStage2" INTEGER, "InStage3" INTEGER, "InStage4" INTEGER, "InStage5" INTEGER,
  "InDet1" INTEGER, "InDet2" INTEGER, "InDet3" INTEGER, "InDet4" INTEGER, "InDet5" INTEGER,
  "Input1" TEXT, "Input2" TEXT, "Input3" TEXT, "Input4" TEXT, "Input5" TEXT,
  "OutputType" INTEGER,
  "OutputLoc" INTEGER,
  "OutputStage" INTEGER,
  "OutputDet" INTEGER,
  "OutputInterval" REAL,
  "Output" TEXT
);
CREATE UNIQUE INDEX "PLCCalibUnitKey" ON "PLCCalibUnit" ("WorksID", "RunID", "PLCID");

-- The rungs in use, one row per rung in its order (Hours is not used).
CREATE TABLE "PLCOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "PLCID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "Greater1" REAL, "Greater2" REAL, "Greater3" REAL, "Greater4" REAL, "Greater5" REAL,
  "Lesser1" REAL, "Lesser2" REAL, "Lesser3" REAL, "Lesser4" REAL, "Lesser5" REAL,
  "Output" REAL
);
CREATE UNIQUE INDEX "PLCOperationKey" ON "PLCOperation" ("WorksID", "RunID", "PLCID", "TimeIndex");

-- Instrument sensors (process type 1900): one row per live sensor of a works.
CREATE TABLE "Probe" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER
);
CREATE UNIQUE INDEX "ProbeKey" ON "Probe" ("WorksID", "ID");

-- The observed target and the reading's display code, one row per sensor and run.
CREATE TABLE "ProbeCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ProbeID" INTEGER,
  "InputType" INTEGER,
  "InputLocation" INTEGER,
  "InputStage" INTEGER,
  "InputDet" INTEGER,
  "Units" TEXT
);
CREATE UNIQUE INDEX "ProbeCalibUnitKey" ON "ProbeCalibUnit" ("WorksID", "RunID", "ProbeID");

-- The schedule, one row per schedule row: from Hours on, the row's values are in force.
CREATE TABLE "ProbeOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ProbeID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "Gain" REAL,
  "TimeConstant" REAL,
  "DampingFactor" REAL,
  "AbsStdDev" REAL,
  "AbsMean" REAL,
  "Delay" REAL,
  "Frequency" REAL,
  "RelMean" REAL,
  "RelStdDev" REAL
);
CREATE UNIQUE INDEX "ProbeOperationKey" ON "ProbeOperation" ("WorksID", "RunID", "ProbeID", "TimeIndex");

-- The start (StartEndRun 0) and current or end (1) reading of every sensor.
CREATE TABLE "ProbeInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ProbeID" INTEGER,
  "StartEndRun" INTEGER,
  "Output" REAL,
  "IntOutput" REAL
);
CREATE UNIQUE INDEX "ProbeInitialKey" ON "ProbeInitial" ("WorksID", "RunID", "ProbeID", "StartEndRun");

-- Stream monitors (process type 5600): one row per live monitor of a works.
CREATE TABLE "StreamMonitor" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER
);
CREATE UNIQUE INDEX "StreamMonitorKey" ON "StreamMonitor" ("WorksID", "ID");

-- The averaging time and the measured-data file, one row per monitor and run.
CREATE TABLE "StreamMonitorCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "AveragingTime" REAL,
  "FileName" TEXT
);
CREATE UNIQUE INDEX "StreamMonitorCalibUnitKey" ON "StreamMonitorCalibUnit" ("WorksID", "RunID", "ID");

-- The display flags: DeterminandID 1 the live graph, 2 to 15 the determinands compared.
CREATE TABLE "StreamMonitorReport" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "DeterminandID" INTEGER,
  "Display" INTEGER
);
CREATE UNIQUE INDEX "StreamMonitorReportKey" ON "StreamMonitorReport" ("WorksID", "RunID", "ID", "DeterminandID");

-- The lagged values of the start (StartEndRun 0) and current or end (1) block:
-- CompID 1 the flow, 2 to 129 the 64 component values and their 64 loads.
CREATE TABLE "StreamMonitorInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "StartEndRun" INTEGER,
  "CompID" INTEGER,
  "Value" REAL
);
CREATE UNIQUE INDEX "StreamMonitorInitialKey" ON "StreamMonitorInitial" ("WorksID", "RunID", "ID", "StartEndRun", "CompID");

-- Fuzzy-logic controllers (process type 6500): one row per live unit of a works.
CREATE TABLE "FuzzyLogic" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Model" INTEGER,
  "Name" TEXT
);
CREATE UNIQUE INDEX "FuzzyLogicKey" ON "FuzzyLogic" ("WorksID", "ID");

-- The settings, one row per unit and run.
CREATE TABLE "FuzzyLogicCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "SamplingInterval" REAL,
  "DomainMethod" INTEGER,
  "OutputRule" INTEGER
);
CREATE UNIQUE INDEX "FuzzyLogicCalibUnitKey" ON "FuzzyLogicCalibUnit" ("WorksID", "RunID", "ID");

-- The inputs in use, keyed by their slot from 1.
CREATE TABLE "FuzzyInputs" (
  --@include fuzzy_variable_columns,
  "LowerDomainBound1" REAL, "LowerDomainBound2" REAL, "LowerDomainBound3" REAL, "LowerDomainBound4" REAL,
  "LowerDomainBound5" REAL,
  "UpperDomainBound1" REAL, "UpperDomainBound2" REAL, "UpperDomainBound3" REAL, "UpperDomainBound4" REAL,
  "UpperDomainBound5" REAL
);
CREATE UNIQUE INDEX "FuzzyInputsKey" ON "FuzzyInputs" ("WorksID", "RunID", "ID", "Index");

-- The outputs in use, keyed by their slot from 1, with the change of each output set.
CREATE TABLE "FuzzyOutputs" (
  --@include fuzzy_variable_columns,
  "FuzzyOutput1" REAL, "FuzzyOutput2" REAL, "FuzzyOutput3" REAL, "FuzzyOutput4" REAL, "FuzzyOutput5" REAL
);
CREATE UNIQUE INDEX "FuzzyOutputsKey" ON "FuzzyOutputs" ("WorksID", "RunID", "ID", "Index");

-- The rules: a row per rule and input position that the rule tests.
CREATE TABLE "FuzzyRules" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "RuleID" INTEGER,
  "InputIndex" INTEGER,
  "InputValue" INTEGER,
  "OutputIndex" INTEGER,
  "OutValue" INTEGER
);
CREATE UNIQUE INDEX "FuzzyRulesKey" ON "FuzzyRules" ("WorksID", "RunID", "ID", "RuleID", "InputIndex");
