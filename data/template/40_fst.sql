-- FST sedimentation tanks (process type 750): the definitions and the run tables.
-- The keys are unique: a second row with the same key fails the save, which then
-- leaves the works as it was.

-- One row per live unit of a works.
CREATE TABLE "FST" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Area" REAL,
  "Depth" REAL,
  "PlateStart" INTEGER,
  "IncludeLamella" INTEGER,
  "PlateAngle" REAL,
  "PlateArea" REAL,
  "PlateFraction" REAL,
  "PlateSpacing" REAL,
  "SWD" REAL,
  "CylinderHeight" REAL,
  "OuterDiam" REAL,
  "InnerDiam" REAL,
  "BaseOuter" REAL,
  "BaseInner" REAL,
  "Shape" INTEGER,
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
CREATE UNIQUE INDEX "FSTKey" ON "FST" ("WorksID", "ID");

-- The operation schedule, one row per schedule row.
CREATE TABLE "FSTOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "FSTID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "RASFlow" REAL,
  "RASRatio" REAL,
  "WastageFlow" REAL,
  "WastagePumpRunTime" REAL,
  "WastageInterval" REAL,
  "MLSSSetpoint" REAL,
  "DoseType" INTEGER,
  "Dose" REAL,
  "DoseFlow" REAL,
  "DoseConc" REAL
);
CREATE UNIQUE INDEX "FSTOperationKey" ON "FSTOperation" ("WorksID", "RunID", "FSTID", "TimeIndex");

-- Layer states at the start (0) and end (1) of the run.
CREATE TABLE "FSTInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "FSTID" INTEGER,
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
CREATE UNIQUE INDEX "FSTInitialKey" ON "FSTInitial" ("WorksID", "RunID", "FSTID", "Stage", "StartEndRun");

-- The wastage controller's integral error at the start (0) and end (1) of the run.
CREATE TABLE "FSTWastage" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "FSTID" INTEGER,
  "StartEndRun" INTEGER,
  "IntegralWastageError" REAL
);
CREATE UNIQUE INDEX "FSTWastageKey" ON "FSTWastage" ("WorksID", "RunID", "FSTID", "StartEndRun");

-- Sewage calibration, only for units whose set is not the default.
CREATE TABLE "FSTCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "FSTID" INTEGER,
  "Settleability" REAL,
  "VesilindVelocity" REAL,
  "MaximumVelocity" REAL,
  "HinderedParam" REAL,
  "DiscreteParam" REAL,
  "FlocOnset" REAL,
  "NSettlFraction" REAL,
  "Coag1" REAL,
  "Coag2" REAL,
  "Coag3" REAL,
  "SSVI" REAL,
  "SSVIChoice" INTEGER
);
CREATE UNIQUE INDEX "FSTCalibSwgKey" ON "FSTCalibSwg" ("WorksID", "RunID", "FSTID");

-- Process calibration, only for units whose set is not the default.
CREATE TABLE "FSTCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "FSTID" INTEGER,
  "Gain" REAL,
  "IntegralTime" REAL
);
CREATE UNIQUE INDEX "FSTCalibUnitKey" ON "FSTCalibUnit" ("WorksID", "RunID", "FSTID");
