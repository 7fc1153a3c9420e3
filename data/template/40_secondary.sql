-- Final settling tanks (process type 700): the definitions and the run tables.
-- The keys are unique: a second row with the same key fails the save, which then
-- leaves the works as it was.

-- One row per live unit of a works.
CREATE TABLE "SecondaryTank" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Area" REAL,
  "Depth" REAL,
  "FeedDepth" REAL,
  "ASorOX" INTEGER,
  "NumberOfStages" INTEGER,
  "RecycleRateOrRatio" INTEGER,
  "AerationTankID" INTEGER,
  "AerationStage" INTEGER,
  "WastageMethod" INTEGER,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER,
  "RecycleLinkID" INTEGER,
  "WasteLinkID" INTEGER,
  "WastageCntrlPG" REAL,
  "WastageCntrlIT" REAL
);
CREATE UNIQUE INDEX "SecondaryTankKey" ON "SecondaryTank" ("WorksID", "ID");

-- The operation schedule, one row per schedule row.
CREATE TABLE "SecondaryTankOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SecondaryTankID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "RASFlow" REAL,
  "RASRatio" REAL,
  "WastageFlow" REAL,
  "WastagePumpRunTime" REAL,
  "WastageInterval" REAL,
  "MLSSSetpoint" REAL
);
CREATE UNIQUE INDEX "SecondaryTankOperationKey" ON "SecondaryTankOperation" ("WorksID", "RunID", "SecondaryTankID", "TimeIndex");

-- The wastage controller's integral term at the start (0) and end (1) of the run.
CREATE TABLE "SecondaryTankWastage" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SecondaryTankID" INTEGER,
  "StartEndRun" INTEGER,
  "IntegralWastageError" REAL
);
CREATE UNIQUE INDEX "SecondaryTankWastageKey" ON "SecondaryTankWastage" ("WorksID", "RunID", "SecondaryTankID", "StartEndRun");

-- Layer states at the start (0) and end (1) of the run; every model's states have a column.
CREATE TABLE "SecondaryTankInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SecondaryTankID" INTEGER,
  "Stage" INTEGER,
  "StartEndRun" INTEGER,
  "SolBOD" REAL,
  "SolNH3" REAL,
  "SolNO3" REAL,
  "SolPO4" REAL,
  "SolO2" REAL,
  "XBOD" REAL,
  "XPO4" REAL,
  "MLSS" REAL,
  "NonSettlSolids" REAL,
  "VHets" REAL,
  "NVHets" REAL,
  "VAuto" REAL,
  "NVAuto" REAL,
  "SolCOD" REAL,
  "SolVFA" REAL,
  "SolOrgN" REAL,
  "XCOD" REAL,
  "PartOrgN" REAL,
  "XVIP" REAL,
  "XNVP" REAL,
  "PolyP1" REAL,
  "PolyP2" REAL,
  "PHB1" REAL,
  "PHB2" REAL,
  "VolSol" REAL,
  "NonVolSol" REAL,
  "Temperature" REAL,
  "Comp1" REAL,
  "Comp2" REAL,
  "Comp3" REAL,
  "Comp4" REAL,
  "Comp5" REAL,
  "Comp6" REAL,
  "Comp7" REAL,
  "Comp8" REAL,
  "Comp9" REAL,
  "Comp10" REAL,
  "Comp11" REAL,
  "Comp12" REAL,
  "Comp13" REAL,
  "Comp14" REAL,
  "Comp15" REAL,
  "Comp16" REAL,
  "Comp17" REAL,
  "Comp18" REAL,
  "Comp19" REAL,
  "Comp20" REAL,
  "Comp21" REAL,
  "Comp22" REAL,
  "Comp23" REAL,
  "Comp24" REAL,
  "Comp25" REAL,
  "Comp26" REAL,
  "Comp27" REAL,
  "Comp28" REAL,
  "Comp29" REAL,
  "Comp30" REAL,
  "Comp31" REAL,
  "Comp32" REAL,
  "Comp33" REAL,
  "Comp34" REAL,
  "Comp35" REAL,
  "Comp36" REAL,
  "Comp37" REAL,
  "Comp38" REAL,
  "Comp39" REAL,
  "Comp40" REAL,
  "Comp41" REAL
);
CREATE UNIQUE INDEX "SecondaryTankInitialKey" ON "SecondaryTankInitial" ("WorksID", "RunID", "SecondaryTankID", "Stage", "StartEndRun");

-- Settling calibration, only for units whose set is not the default.
CREATE TABLE "SecondaryTankCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SecondaryTankID" INTEGER,
  "Settleability" REAL,
  "VesilindVelocity" REAL,
  "MaximumVelocity" REAL,
  "HinderedParam" REAL,
  "DiscreteParam" REAL,
  "FlocOnset" REAL,
  "NSettlFraction" REAL,
  "NH3" INTEGER,
  "kh1" REAL,
  "kh2" REAL,
  "P" REAL,
  "SSVI" REAL,
  "SSVIChoice" INTEGER
);
CREATE UNIQUE INDEX "SecondaryTankCalibSwgKey" ON "SecondaryTankCalibSwg" ("WorksID", "RunID", "SecondaryTankID");

-- Wastage-controller calibration, only for units whose set is not the default.
CREATE TABLE "SecondaryTankCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SecondaryTankID" INTEGER,
  "Gain" REAL,
  "IntegralTime" REAL
);
CREATE UNIQUE INDEX "SecondaryTankCalibUnitKey" ON "SecondaryTankCalibUnit" ("WorksID", "RunID", "SecondaryTankID");
