-- Pumps, in-tank pumps, heat exchangers and heat-demand units: definitions (one row per live unit) and their run tables.

CREATE TABLE "Pump" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER,
  "Stages" INTEGER
);
CREATE UNIQUE INDEX "PumpKey" ON "Pump" ("WorksID", "ID");

CREATE TABLE "InTankPump" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "Stages" INTEGER
);
CREATE UNIQUE INDEX "InTankPumpKey" ON "InTankPump" ("WorksID", "ID");

CREATE TABLE "PumpOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "Index" INTEGER,
  "Flow" REAL,
  "Head" REAL,
  "Eff" REAL
);
CREATE UNIQUE INDEX "PumpOperationKey" ON "PumpOperation" ("WorksID", "RunID", "ID", "Index");

CREATE TABLE "PumpInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "Index" INTEGER,
  "AvPower" REAL
);
CREATE UNIQUE INDEX "PumpInitialKey" ON "PumpInitial" ("WorksID", "RunID", "ID", "Index");

CREATE TABLE "PumpCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "CalculationType" INTEGER,
  "Material" INTEGER,
  "RheologicalModel" INTEGER,
  "MaxFlow" REAL,
  "MaxHead" REAL,
  "StaticHead" REAL,
  "SimpleHeadLoss" REAL,
  "PipeLength" REAL,
  "PipeDiameter" REAL,
  "Roughness" REAL,
  "SimpleFactor" REAL,
  "PX430Factor" REAL,
  "a0" REAL,
  "b0" REAL,
  "a1" REAL,
  "b1" REAL,
  "a2" REAL,
  "b2" REAL,
  "Fitting1" INTEGER,
  "Fitting2" INTEGER,
  "Fitting3" INTEGER,
  "Fitting4" INTEGER,
  "Fitting5" INTEGER,
  "Fitting6" INTEGER,
  "Fitting7" INTEGER,
  "Fitting8" INTEGER,
  "Fitting9" INTEGER,
  "Fitting10" INTEGER,
  "Fitting11" INTEGER,
  "Fitting12" INTEGER,
  "Fitting13" INTEGER,
  "Fitting14" INTEGER,
  "Fitting15" INTEGER,
  "Fitting16" INTEGER,
  "Fitting17" INTEGER,
  "Fitting18" INTEGER
);
CREATE UNIQUE INDEX "PumpCalibUnitKey" ON "PumpCalibUnit" ("WorksID", "RunID", "ID");

CREATE TABLE "InTankPumpOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "Index" INTEGER,
  "Flow" REAL,
  "Head" REAL,
  "Eff" REAL
);
CREATE UNIQUE INDEX "InTankPumpOperationKey" ON "InTankPumpOperation" ("WorksID", "RunID", "ID", "Index");

CREATE TABLE "InTankPumpInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "Index" INTEGER,
  "AvPower" REAL
);
CREATE UNIQUE INDEX "InTankPumpInitialKey" ON "InTankPumpInitial" ("WorksID", "RunID", "ID", "Index");

CREATE TABLE "InTankPumpCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "UnitType" INTEGER,
  "UnitID" INTEGER,
  "Stage" INTEGER,
  "SpecifyPumpFlow" INTEGER,
  "PumpedFlow" REAL,
  "CalculationType" INTEGER,
  "Material" INTEGER,
  "RheologicalModel" INTEGER,
  "MaxFlow" REAL,
  "MaxHead" REAL,
  "StaticHead" REAL,
  "SimpleHeadLoss" REAL,
  "PipeLength" REAL,
  "PipeDiameter" REAL,
  "Roughness" REAL,
  "SimpleFactor" REAL,
  "PX430Factor" REAL,
  "a0" REAL,
  "b0" REAL,
  "a1" REAL,
  "b1" REAL,
  "a2" REAL,
  "b2" REAL,
  "Fitting1" INTEGER,
  "Fitting2" INTEGER,
  "Fitting3" INTEGER,
  "Fitting4" INTEGER,
  "Fitting5" INTEGER,
  "Fitting6" INTEGER,
  "Fitting7" INTEGER,
  "Fitting8" INTEGER,
  "Fitting9" INTEGER,
  "Fitting10" INTEGER,
  "Fitting11" INTEGER,
  "Fitting12" INTEGER,
  "Fitting13" INTEGER,
  "Fitting14" INTEGER,
  "Fitting15" INTEGER,
  "Fitting16" INTEGER,
  "Fitting17" INTEGER,
  "Fitting18" INTEGER
);
CREATE UNIQUE INDEX "InTankPumpCalibUnitKey" ON "InTankPumpCalibUnit" ("WorksID", "RunID", "ID");

CREATE TABLE "HX" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "NumberOfStages" INTEGER,
  "Model" INTEGER,
  "InletLink1ID" INTEGER,
  "InletLink2ID" INTEGER,
  "OutletLink1ID" INTEGER,
  "OutletLink2ID" INTEGER
);
CREATE UNIQUE INDEX "HXKey" ON "HX" ("WorksID", "ID");

CREATE TABLE "HXCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "HXID" INTEGER,
  "Area" REAL,
  "U" REAL,
  "ShellVolume" REAL,
  "TubeVolume" REAL,
  "Umin" REAL,
  "kFoul" REAL,
  "CleaningCycleTime" REAL,
  "TimeSinceLastClean" REAL
);
CREATE UNIQUE INDEX "HXCalibUnitKey" ON "HXCalibUnit" ("WorksID", "RunID", "HXID");

CREATE TABLE "HXTubeInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "HXID" INTEGER,
  "Stage" INTEGER,
  "StartEndRun" INTEGER,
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
  "Comp41" REAL,
  "Comp42" REAL,
  "Comp43" REAL,
  "Comp44" REAL,
  "Comp45" REAL,
  "Comp46" REAL,
  "Comp47" REAL,
  "Comp48" REAL,
  "Comp49" REAL,
  "Comp50" REAL,
  "Comp51" REAL,
  "Comp52" REAL,
  "Comp53" REAL,
  "Comp54" REAL,
  "Comp55" REAL,
  "Comp56" REAL,
  "Comp57" REAL,
  "Comp58" REAL,
  "Comp59" REAL,
  "Comp60" REAL,
  "Comp61" REAL,
  "Comp62" REAL,
  "Comp63" REAL,
  "Comp64" REAL,
  "Comp65" REAL,
  "Comp66" REAL,
  "Comp67" REAL,
  "Comp68" REAL,
  "Comp69" REAL,
  "Comp70" REAL,
  "Comp71" REAL,
  "Comp72" REAL,
  "Comp73" REAL,
  "Comp74" REAL,
  "Comp75" REAL,
  "Comp76" REAL,
  "Comp77" REAL,
  "Comp78" REAL,
  "Comp79" REAL,
  "Comp80" REAL,
  "Comp81" REAL,
  "Comp82" REAL,
  "Comp83" REAL,
  "Comp84" REAL,
  "Comp85" REAL,
  "Comp86" REAL,
  "Comp87" REAL,
  "Comp88" REAL,
  "Comp89" REAL,
  "Comp90" REAL,
  "Temperature" REAL
);
CREATE UNIQUE INDEX "HXTubeInitialKey" ON "HXTubeInitial" ("WorksID", "RunID", "HXID", "Stage", "StartEndRun");

CREATE TABLE "HXShellInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "HXID" INTEGER,
  "Stage" INTEGER,
  "StartEndRun" INTEGER,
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
  "Comp41" REAL,
  "Comp42" REAL,
  "Comp43" REAL,
  "Comp44" REAL,
  "Comp45" REAL,
  "Comp46" REAL,
  "Comp47" REAL,
  "Comp48" REAL,
  "Comp49" REAL,
  "Comp50" REAL,
  "Comp51" REAL,
  "Comp52" REAL,
  "Comp53" REAL,
  "Comp54" REAL,
  "Comp55" REAL,
  "Comp56" REAL,
  "Comp57" REAL,
  "Comp58" REAL,
  "Comp59" REAL,
  "Comp60" REAL,
  "Comp61" REAL,
  "Comp62" REAL,
  "Comp63" REAL,
  "Comp64" REAL,
  "Comp65" REAL,
  "Comp66" REAL,
  "Comp67" REAL,
  "Comp68" REAL,
  "Comp69" REAL,
  "Comp70" REAL,
  "Comp71" REAL,
  "Comp72" REAL,
  "Comp73" REAL,
  "Comp74" REAL,
  "Comp75" REAL,
  "Comp76" REAL,
  "Comp77" REAL,
  "Comp78" REAL,
  "Comp79" REAL,
  "Comp80" REAL,
  "Comp81" REAL,
  "Comp82" REAL,
  "Comp83" REAL,
  "Comp84" REAL,
  "Comp85" REAL,
  "Comp86" REAL,
  "Comp87" REAL,
  "Comp88" REAL,
  "Comp89" REAL,
  "Comp90" REAL,
  "Temperature" REAL
);
CREATE UNIQUE INDEX "HXShellInitialKey" ON "HXShellInitial" ("WorksID", "RunID", "HXID", "Stage", "StartEndRun");

CREATE TABLE "HeatDemand" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "Stages" INTEGER,
  "InletWaterID" INTEGER,
  "OutletWaterID" INTEGER
);
CREATE UNIQUE INDEX "HeatDemandKey" ON "HeatDemand" ("WorksID", "ID");

CREATE TABLE "HeatDemandOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "Index" INTEGER,
  "Hours" REAL,
  "Demand" REAL,
  "Temperature" REAL
);
CREATE UNIQUE INDEX "HeatDemandOperationKey" ON "HeatDemandOperation" ("WorksID", "RunID", "ID", "Index");

CREATE TABLE "ElectricityDemand" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "Stages" INTEGER
);
CREATE UNIQUE INDEX "ElectricityDemandKey" ON "ElectricityDemand" ("WorksID", "ID");

CREATE TABLE "ElectricityDemandOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "Index" INTEGER,
  "Hours" REAL,
  "Demand" REAL
);
CREATE UNIQUE INDEX "ElectricityDemandOperationKey" ON "ElectricityDemandOperation" ("WorksID", "RunID", "ID", "Index");

-- One row per power user, in slot order, named by its kind and unit ID.
CREATE TABLE "ElectricityDemandCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "Index" INTEGER,
  "UnitType" INTEGER,
  "UnitID" INTEGER
);
CREATE UNIQUE INDEX "ElectricityDemandCalibUnitKey" ON "ElectricityDemandCalibUnit" ("WorksID", "RunID", "ID", "Index");

CREATE TABLE "Blower" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "Stages" INTEGER
);
CREATE UNIQUE INDEX "BlowerKey" ON "Blower" ("WorksID", "ID");

CREATE TABLE "BlowerInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "Index" INTEGER,
  "AvPower" REAL
);
CREATE UNIQUE INDEX "BlowerInitialKey" ON "BlowerInitial" ("WorksID", "RunID", "ID", "Index");

CREATE TABLE "BlowerCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "Efficiency" REAL
);
CREATE UNIQUE INDEX "BlowerCalibUnitKey" ON "BlowerCalibUnit" ("WorksID", "RunID", "ID");

-- One row per diffuser row, in Index order; the aeration unit by its kind and unit ID.
CREATE TABLE "BlowerDiffuserModel" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "Index" INTEGER,
  "UnitType" INTEGER,
  "UnitID" INTEGER,
  "Stage" INTEGER,
  "Alpha" REAL,
  "Method" INTEGER,
  "a0" REAL,
  "a1" REAL,
  "a2" REAL,
  "a3" REAL,
  "a4" REAL,
  "Cover" REAL,
  "Depth" REAL,
  "Spacing" REAL,
  "UseAlphaCorrelation" INTEGER,
  "UseLongitudinalVariation" INTEGER
);
CREATE UNIQUE INDEX "BlowerDiffuserModelKey" ON "BlowerDiffuserModel" ("WorksID", "RunID", "ID", "Index");

CREATE TABLE "BlowerOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "Index" INTEGER,
  "Flow" REAL,
  "Head" REAL,
  "Eff" REAL
);
CREATE UNIQUE INDEX "BlowerOperationKey" ON "BlowerOperation" ("WorksID", "RunID", "ID", "Index");

CREATE TABLE "SurfaceAerator" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "Stages" INTEGER
);
CREATE UNIQUE INDEX "SurfaceAeratorKey" ON "SurfaceAerator" ("WorksID", "ID");

CREATE TABLE "SurfaceAeratorInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "Index" INTEGER,
  "AvPower" REAL
);
CREATE UNIQUE INDEX "SurfaceAeratorInitialKey" ON "SurfaceAeratorInitial" ("WorksID", "RunID", "ID", "Index");

CREATE TABLE "SurfaceAeratorCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "Method" INTEGER,
  "NumberOfUnits" INTEGER,
  "Efficiency" REAL
);
CREATE UNIQUE INDEX "SurfaceAeratorCalibUnitKey" ON "SurfaceAeratorCalibUnit" ("WorksID", "RunID", "ID");

-- One row per aerator row, in Index order; the aeration unit by its kind and unit ID.
CREATE TABLE "SurfaceAeratorUnits" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "Index" INTEGER,
  "UnitType" INTEGER,
  "UnitID" INTEGER,
  "Stage" INTEGER,
  "Alpha" REAL
);
CREATE UNIQUE INDEX "SurfaceAeratorUnitsKey" ON "SurfaceAeratorUnits" ("WorksID", "RunID", "ID", "Index");
