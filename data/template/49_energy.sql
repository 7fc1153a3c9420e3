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
  --@include pump_head_columns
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
  --@include pump_head_columns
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
  --@series Comp 1 90 REAL,
  "Temperature" REAL
);
CREATE UNIQUE INDEX "HXTubeInitialKey" ON "HXTubeInitial" ("WorksID", "RunID", "HXID", "Stage", "StartEndRun");

CREATE TABLE "HXShellInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "HXID" INTEGER,
  "Stage" INTEGER,
  "StartEndRun" INTEGER,
  --@series Comp 1 90 REAL,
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
  --@include aeration_unit_row_columns,
  "Method" INTEGER,
  "a0" REAL,
  --@series a 1 4 REAL,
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
  --@include aeration_unit_row_columns
);
CREATE UNIQUE INDEX "SurfaceAeratorUnitsKey" ON "SurfaceAeratorUnits" ("WorksID", "RunID", "ID", "Index");
