-- Batch reactors: SBR (process type 1700), CASS (2000) and IDEA (2050); the
-- definitions and the run tables. The keys are unique: a second row with the
-- same key fails the save, which then leaves the works as it was.

-- SBR units, one row per live unit of a works.
CREATE TABLE "SBR" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Area" REAL,
  "MinVolume" REAL,
  "MaxVolume" REAL,
  "Waste" INTEGER,
  "NumberOfStages" INTEGER,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER,
  "WasteLinkID" INTEGER,
  "BypassLinkID" INTEGER,
  "UseDefCalibUnit" INTEGER,
  "UseDefCalibSwg" INTEGER
);
CREATE UNIQUE INDEX "SBRKey" ON "SBR" ("WorksID", "ID");

-- CASS units.
CREATE TABLE "CASS" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "Area" REAL,
  "MaxVolume" REAL,
  "MinVolume" REAL,
  "Waste" INTEGER,
  "NumberOfStages" INTEGER,
  "NumberOfMStages" INTEGER,
  "NumberOfVStages" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER,
  "WasteLinkID" INTEGER,
  "BypassLinkID" INTEGER,
  "UseDefCalibSwg" INTEGER,
  "UseDefCalibUnit" INTEGER
);
CREATE UNIQUE INDEX "CASSKey" ON "CASS" ("WorksID", "ID");

-- IDEA units.
CREATE TABLE "IDEA" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "BaseLength" REAL,
  "BaseWidth" REAL,
  "TWL" REAL,
  "BWL" REAL,
  "SWL" REAL,
  "WeirLength" REAL,
  "SidewallSlope" REAL,
  "SidewallShape" INTEGER,
  "Waste" INTEGER,
  "MLSS" INTEGER,
  "MLSSLayer" INTEGER,
  "NumberOfStages" INTEGER,
  "NumberOfMStages" INTEGER,
  "NumberOfVStages" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER,
  "WasteLinkID" INTEGER,
  "MLSSLinkID" INTEGER,
  "UseDefCalibSwg" INTEGER,
  "UseDefCalibUnit" INTEGER
);
CREATE UNIQUE INDEX "IDEAKey" ON "IDEA" ("WorksID", "ID");

-- SBR operation schedules, one row per schedule row.
CREATE TABLE "SBROperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SBRID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "KLA1" REAL,
  "KLA2" REAL,
  "MinKLA" REAL,
  "MaxKLA" REAL,
  "AnoxicKLa" REAL,
  "AerobicKLa" REAL,
  "DOSetpoint" REAL,
  "NO3On" REAL,
  "NO3Off" REAL,
  "DOOn" REAL,
  "DOOff" REAL,
  "DOOn1" REAL,
  "DOOn2" REAL,
  "DOOn3" REAL,
  "WasteFlow1" REAL,
  "WasteFlow2" REAL,
  "DecantFlow1" REAL,
  "DecantFlow2" REAL,
  "CMetal" REAL,
  "QMetal" REAL,
  "StartMetal" REAL,
  "StopMetal" REAL
);
CREATE UNIQUE INDEX "SBROperationKey" ON "SBROperation" ("WorksID", "RunID", "SBRID", "TimeIndex");

-- SBR volume and temperature at the start (0) and end (1) of the run.
CREATE TABLE "SBRVolume" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SBRID" INTEGER,
  "StartEndRun" INTEGER,
  "Volume" REAL,
  "Temperature" REAL,
  "DOError" REAL
);
CREATE UNIQUE INDEX "SBRVolumeKey" ON "SBRVolume" ("WorksID", "RunID", "SBRID", "StartEndRun");

-- SBR layer states at the start (0) and end (1) of the run.
CREATE TABLE "SBRInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SBRID" INTEGER,
  "Stage" INTEGER,
  "StartEndRun" INTEGER,
  --@series Comp 1 23 REAL
);
CREATE UNIQUE INDEX "SBRInitialKey" ON "SBRInitial" ("WorksID", "RunID", "SBRID", "Stage", "StartEndRun");

-- SBR sewage calibration: settling, settleability and the model's kinetic set.
CREATE TABLE "SBRCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SBRID" INTEGER,
  --@include batch_kinetic_columns
);
CREATE UNIQUE INDEX "SBRCalibSwgKey" ON "SBRCalibSwg" ("WorksID", "RunID", "SBRID");

-- SBR process calibration.
CREATE TABLE "SBRCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SBRID" INTEGER,
  "PhaseTime" REAL,
  "Idle" REAL,
  "AnoxicFill" REAL,
  "AerobicFill" REAL,
  "React" REAL,
  "Settle" REAL,
  "Decant" REAL,
  "Waste" REAL,
  "UpflowRatio" REAL,
  "DOControl" INTEGER,
  "Gain" REAL,
  "IntegralTime" REAL,
  "CalculateSaturationDO" INTEGER,
  "SaturationDO" REAL,
  "Growth" INTEGER
);
CREATE UNIQUE INDEX "SBRCalibUnitKey" ON "SBRCalibUnit" ("WorksID", "RunID", "SBRID");

-- CASS operation schedules, one row per schedule row.
CREATE TABLE "CASSOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "CASSID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "WasteFlow" REAL,
  "DecantFlow" REAL,
  "InternalFlow" REAL,
  "SettlingInternalFlow" REAL,
  "DecantInternalFlow" REAL,
  "Stage" INTEGER,
  "CMetal" REAL,
  "QMetal" REAL,
  "StartMetal" REAL,
  "StopMetal" REAL
);
CREATE UNIQUE INDEX "CASSOperationKey" ON "CASSOperation" ("WorksID", "RunID", "CASSID", "TimeIndex");

-- CASS volume and temperature at the start (0) and end (1) of the run.
CREATE TABLE "CASSVolume" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "CASSID" INTEGER,
  "StartEndRun" INTEGER,
  "Volume" REAL,
  "Temperature" REAL
);
CREATE UNIQUE INDEX "CASSVolumeKey" ON "CASSVolume" ("WorksID", "RunID", "CASSID", "StartEndRun");

-- CASS zone states by stage and vertical layer at the start (0) and end (1) of the run.
CREATE TABLE "CASSInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "CASSID" INTEGER,
  "Stage" INTEGER,
  "VerticalStage" INTEGER,
  "StartEndRun" INTEGER,
  --@series Comp 1 23 REAL,
  "DOError" REAL
);
CREATE UNIQUE INDEX "CASSInitialKey" ON "CASSInitial" ("WorksID", "RunID", "CASSID", "Stage", "VerticalStage", "StartEndRun");

-- CASS sewage calibration: settling, settleability and the model's kinetic set.
CREATE TABLE "CASSCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "CASSID" INTEGER,
  --@include batch_kinetic_columns
);
CREATE UNIQUE INDEX "CASSCalibSwgKey" ON "CASSCalibSwg" ("WorksID", "RunID", "CASSID");

-- CASS process calibration: the cycle timing.
CREATE TABLE "CASSCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "CASSID" INTEGER,
  "PhaseTime" REAL,
  "CycleTime" REAL,
  "InflowStart" REAL,
  "InflowStop" REAL,
  "AnoxicFillStart" REAL,
  "AnoxicFillStop" REAL,
  "AerobicFillStart" REAL,
  "AerobicFillStop" REAL,
  "SettleStart" REAL,
  "SettleStop" REAL,
  "DecantStart" REAL,
  "DecantStop" REAL,
  "WasteStart" REAL,
  "WasteStop" REAL,
  "UpflowRatio" REAL,
  "CalculateSaturationDO" INTEGER,
  "SaturationDO" REAL,
  "Growth" INTEGER
);
CREATE UNIQUE INDEX "CASSCalibUnitKey" ON "CASSCalibUnit" ("WorksID", "RunID", "CASSID");

-- CASS stage distribution and aeration, one row per stage.
CREATE TABLE "CASSDistribution" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "CASSID" INTEGER,
  "Stage" INTEGER,
  "VolumeFraction" REAL,
  "MinKLa" REAL,
  "MaxKLa" REAL,
  "DOSetPoint" REAL,
  "Controller" INTEGER,
  "KLA1" REAL,
  "KLA2" REAL,
  "NO3on" REAL,
  "NO3off" REAL,
  "DOon" REAL,
  "DOoff" REAL,
  "DOOn1" REAL,
  "DOOn2" REAL,
  "DOOn3" REAL,
  "Gain" REAL,
  "IntegralTime" REAL,
  "AerobicKLa" REAL
);
CREATE UNIQUE INDEX "CASSDistributionKey" ON "CASSDistribution" ("WorksID", "RunID", "CASSID", "Stage");

-- IDEA operation schedules, one row per schedule row.
CREATE TABLE "IDEAOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "IDEAID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "WasteFlow" REAL,
  "InternalFlow" REAL,
  "SettlingInternalFlow" REAL,
  "DecantInternalFlow" REAL,
  "MLSSFlow" REAL,
  "Stage" INTEGER,
  "CMetal" REAL,
  "QMetal" REAL,
  "StartMetal" REAL,
  "StopMetal" REAL
);
CREATE UNIQUE INDEX "IDEAOperationKey" ON "IDEAOperation" ("WorksID", "RunID", "IDEAID", "TimeIndex");

-- IDEA volume and temperature at the start (0) and end (1) of the run.
CREATE TABLE "IDEAVolume" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "IDEAID" INTEGER,
  "StartEndRun" INTEGER,
  "Volume" REAL,
  "Temperature" REAL
);
CREATE UNIQUE INDEX "IDEAVolumeKey" ON "IDEAVolume" ("WorksID", "RunID", "IDEAID", "StartEndRun");

-- IDEA zone states by stage and vertical layer at the start (0) and end (1) of the run.
CREATE TABLE "IDEAInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "IDEAID" INTEGER,
  "Stage" INTEGER,
  "VerticalStage" INTEGER,
  "StartEndRun" INTEGER,
  --@series Comp 1 23 REAL,
  --@series DOError 1 8 REAL
);
CREATE UNIQUE INDEX "IDEAInitialKey" ON "IDEAInitial" ("WorksID", "RunID", "IDEAID", "Stage", "VerticalStage", "StartEndRun");

-- IDEA sewage calibration: settling, settleability and the model's kinetic set.
CREATE TABLE "IDEACalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "IDEAID" INTEGER,
  "SludgeCutOff" REAL,
  --@include batch_kinetic_columns
);
CREATE UNIQUE INDEX "IDEACalibSwgKey" ON "IDEACalibSwg" ("WorksID", "RunID", "IDEAID");

-- IDEA cycle definitions: cycle 0 the wet-weather cycle, 1 to 16 the cycles of a day.
CREATE TABLE "IDEACalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "IDEAID" INTEGER,
  "Cycle" INTEGER,
  "CalculateSaturationDO" INTEGER,
  "SaturationDO" REAL,
  "Growth" INTEGER,
  "FillPhase1" REAL,
  "FillPhase2" REAL,
  "Settle1" REAL,
  "FillPhase3" REAL,
  "FillPhase4" REAL,
  "Settle2" REAL,
  "FillPhase5" REAL,
  "FillPhase6" REAL,
  "Settle3" REAL,
  "FillPhase7" REAL,
  "FillPhase8" REAL,
  "Settle4" REAL,
  "Decant" REAL,
  "DecantWait" REAL,
  "WasteStart" REAL,
  "WasteStop" REAL,
  "UpflowRatio" REAL
);
CREATE UNIQUE INDEX "IDEACalibUnitKey" ON "IDEACalibUnit" ("WorksID", "RunID", "IDEAID", "Cycle");

-- IDEA stage distribution and aeration by cycle phase, one row per stage.
CREATE TABLE "IDEADistribution" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "IDEAID" INTEGER,
  "Stage" INTEGER,
  "VolumeFraction" REAL,
  --@series MinKLa 1 8 REAL,
  --@series MaxKLa 1 8 REAL,
  --@series DOSetPoint 1 8 REAL,
  --@series Controller 1 8 INTEGER,
  --@series NO3on 1 8 REAL,
  --@series NO3off 1 8 REAL,
  --@series DOon 1 8 REAL,
  --@series DOoff 1 8 REAL,
  --@series Gain 1 8 REAL,
  --@series IntegralTime 1 8 REAL
);
CREATE UNIQUE INDEX "IDEADistributionKey" ON "IDEADistribution" ("WorksID", "RunID", "IDEAID", "Stage");
