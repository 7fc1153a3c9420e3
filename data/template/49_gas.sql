-- The gas train (process types 880 gas holder, 5800 gas monitor, 11100 two-way
-- gas divider, 890 combined heat and power unit, 910 boiler): the units and
-- their run tables.

-- One row per live gas holder of a works.
CREATE TABLE "GasHolder" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "GasInID" INTEGER,
  "GasOutID" INTEGER,
  "FlareID" INTEGER,
  "DrainID" INTEGER
);
CREATE UNIQUE INDEX "GasHolderKey" ON "GasHolder" ("WorksID", "ID");

-- A gas holder's schedule, one row per schedule row.
CREATE TABLE "GasHolderOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "BalanceTankID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "AirTemperature" REAL,
  "MinGasToFlare" REAL,
  "OperatingPressure" REAL,
  "U-Value" REAL,
  "VolForLinearIncrease" REAL
);
CREATE UNIQUE INDEX "GasHolderOperationKey" ON "GasHolderOperation" ("WorksID", "RunID", "BalanceTankID", "TimeIndex");

-- The start (StartEndRun 0) and end (1) gas held: volume m3, degrees C and mole fractions.
CREATE TABLE "GasHolderInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "BalanceTankID" INTEGER,
  "StartEndRun" INTEGER,
  "TankVolume" REAL,
  "Temperature" REAL,
  "CH4" REAL,
  "CO2" REAL,
  "N2" REAL,
  "O2" REAL,
  "H2" REAL,
  "H2O" REAL
);
CREATE UNIQUE INDEX "GasHolderInitialKey" ON "GasHolderInitial" ("WorksID", "RunID", "BalanceTankID", "StartEndRun");

-- A gas holder's sizes, only once entered or read.
CREATE TABLE "GasHolderCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "BalanceTankID" INTEGER,
  "Mode" INTEGER,
  "MaxVolume" REAL,
  "MinVolume" REAL,
  "Diameter" REAL
);
CREATE UNIQUE INDEX "GasHolderCalibUnitKey" ON "GasHolderCalibUnit" ("WorksID", "RunID", "BalanceTankID");

-- One row per live gas monitor of a works.
CREATE TABLE "GasMonitor" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER
);
CREATE UNIQUE INDEX "GasMonitorKey" ON "GasMonitor" ("WorksID", "ID");

-- A gas monitor's start (StartEndRun 0) and end (1) readings.
CREATE TABLE "GasMonitorInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "StartEndRun" INTEGER,
  "CalorificValue" REAL,
  "CH4" REAL,
  "GasFlow" REAL,
  "PointCalorificValue" REAL,
  "PointCH4" REAL,
  "PointGasFlow" REAL
);
CREATE UNIQUE INDEX "GasMonitorInitialKey" ON "GasMonitorInitial" ("WorksID", "RunID", "ID", "StartEndRun");

-- A gas monitor's averaging time, h.
CREATE TABLE "GasMonitorCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "AveragingTime" REAL
);
CREATE UNIQUE INDEX "GasMonitorCalibUnitKey" ON "GasMonitorCalibUnit" ("WorksID", "RunID", "ID");

-- A gas monitor's graph flags of its values 1 to 3.
CREATE TABLE "GasMonitorReport" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "DeterminandID" INTEGER,
  "Display" INTEGER
);
CREATE UNIQUE INDEX "GasMonitorReportKey" ON "GasMonitorReport" ("WorksID", "RunID", "ID", "DeterminandID");

-- One row per live two-way gas divider of a works.
CREATE TABLE "BoilerDivider2" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "Outlet1LinkID" INTEGER,
  "Outlet2LinkID" INTEGER
);
CREATE UNIQUE INDEX "BoilerDivider2Key" ON "BoilerDivider2" ("WorksID", "ID");

-- One row per live combined heat and power unit of a works.
CREATE TABLE "CHP" (
  --@include boiler_unit_columns
);
CREATE UNIQUE INDEX "CHPKey" ON "CHP" ("WorksID", "ID");

-- A CHP unit's calibration, only once entered or read.
CREATE TABLE "CHPCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "CHPID" INTEGER,
  "AirFuelRatio" REAL,
  "MaximumElectrical Efficiency" REAL,
  "MaximumElectricalOutput" REAL,
  "MaximumThermalEfficiency" REAL,
  "NumberOfDataPoints" INTEGER,
  "SiteDemand" INTEGER,
  "MaximiseGeneration" INTEGER
);
CREATE UNIQUE INDEX "CHPCalibUnitKey" ON "CHPCalibUnit" ("WorksID", "RunID", "CHPID");

-- A CHP unit's efficiency curve, points numbered from 1.
CREATE TABLE "CHPEfficiency" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "CHPID" INTEGER,
  "Index" INTEGER,
  "Load" REAL,
  "RelElectrical Eff" REAL,
  "RelThermalEff" REAL
);
CREATE UNIQUE INDEX "CHPEfficiencyKey" ON "CHPEfficiency" ("WorksID", "RunID", "CHPID", "Index");

-- A CHP unit's schedule.
CREATE TABLE "CHPOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "CHPID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "AirTemperature" REAL,
  "ElectricalDemand" REAL,
  "MaximumWaterTemperature" REAL,
  "MinimumWaterTemperature" REAL,
  "RelativeHumidity" REAL,
  "WaterFlowrate" REAL
);
CREATE UNIQUE INDEX "CHPOperationKey" ON "CHPOperation" ("WorksID", "RunID", "CHPID", "TimeIndex");

-- One row per live boiler of a works.
CREATE TABLE "Boiler" (
  --@include boiler_unit_columns
);
CREATE UNIQUE INDEX "BoilerKey" ON "Boiler" ("WorksID", "ID");

-- A boiler's calibration, only once entered or read.
CREATE TABLE "BoilerCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "AirFuelRatio" REAL,
  "MaximumHeatOutput" REAL,
  "MaximumThermalEfficiency" REAL,
  "Mode" INTEGER,
  "ReferenceStreamID" INTEGER,
  "TemperatureRise" REAL,
  "OutletTemperature" REAL
);
CREATE UNIQUE INDEX "BoilerCalibUnitKey" ON "BoilerCalibUnit" ("WorksID", "RunID", "ID");

-- A boiler's schedule.
CREATE TABLE "BoilerOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "AirTemperature" REAL,
  "RelativeHumidity" REAL,
  "WaterFlowrate" REAL
);
CREATE UNIQUE INDEX "BoilerOperationKey" ON "BoilerOperation" ("WorksID", "RunID", "ID", "TimeIndex");
