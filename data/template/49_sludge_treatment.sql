-- Thickeners (process type 5700) and sludge dewatering units (1600): the
-- definitions and the calibration of each run, at most one row per unit and run.

CREATE TABLE "Thickener" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "Outlet1LinkID" INTEGER,
  "Outlet2LinkID" INTEGER
);
CREATE UNIQUE INDEX "ThickenerKey" ON "Thickener" ("WorksID", "ID");

CREATE TABLE "ThickenerCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ThickenerID" INTEGER,
  "Solids" REAL,
  "Recovery" REAL,
  "Ferric" REAL,
  "Ferrous" REAL,
  "Lime" REAL,
  "Alum" REAL,
  "Poly" REAL
);
CREATE UNIQUE INDEX "ThickenerCalibUnitKey" ON "ThickenerCalibUnit" ("WorksID", "RunID", "ThickenerID");

CREATE TABLE "Dewater" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "Outlet1LinkID" INTEGER,
  "Outlet2LinkID" INTEGER
);
CREATE UNIQUE INDEX "DewaterKey" ON "Dewater" ("WorksID", "ID");

CREATE TABLE "DewaterCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "DewaterID" INTEGER,
  "Solids" REAL,
  "Recovery" REAL,
  "Ferric" REAL,
  "Ferrous" REAL,
  "Lime" REAL,
  "Alum" REAL,
  "Poly" REAL
);
CREATE UNIQUE INDEX "DewaterCalibUnitKey" ON "DewaterCalibUnit" ("WorksID", "RunID", "DewaterID");

-- Direct sludge dryers (process type 3300): the definitions, the pressure
-- schedule, the stage states at the start (0) and end (1) of a run and the calibration.
CREATE TABLE "DirectDrier" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "SludgeInID" INTEGER,
  "GasInID" INTEGER,
  "SludgeOutID" INTEGER,
  "GasOutID" INTEGER,
  "Stages" INTEGER
);
CREATE UNIQUE INDEX "DirectDrierKey" ON "DirectDrier" ("WorksID", "ID");

CREATE TABLE "DirectDrierOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "DirectDrierID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "Pressure" REAL
);
CREATE UNIQUE INDEX "DirectDrierOperationKey" ON "DirectDrierOperation" ("WorksID", "RunID", "DirectDrierID", "TimeIndex");

CREATE TABLE "DirectDrierInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "DirectDrierID" INTEGER,
  "Stage" INTEGER,
  "StartEndRun" INTEGER,
  --@series Comp 1 45 REAL,
  "Temp" REAL
);
CREATE UNIQUE INDEX "DirectDrierInitialKey" ON "DirectDrierInitial" ("WorksID", "RunID", "DirectDrierID", "Stage", "StartEndRun");

CREATE TABLE "DirectDrierCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "DirectDrierID" INTEGER,
  "Area" REAL,
  "Sludge" REAL,
  "Gas" REAL,
  "CSA" REAL,
  "d" REAL
);
CREATE UNIQUE INDEX "DirectDrierCalibUnitKey" ON "DirectDrierCalibUnit" ("WorksID", "RunID", "DirectDrierID");

-- Indirect sludge dryers (process type 3400): the definitions, the operation
-- schedule (pressures, oil temperature, heating-medium flow), the stage states at the start (0) and end (1) of a run and the calibration.
CREATE TABLE "IndirectDrier" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "SludgeInID" INTEGER,
  "SludgeOutID" INTEGER,
  "GasOutID" INTEGER,
  "Stages" INTEGER
);
CREATE UNIQUE INDEX "IndirectDrierKey" ON "IndirectDrier" ("WorksID", "ID");

CREATE TABLE "IndirectDrierOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "IndirectDrierID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "Pressure" REAL,
  "SteamPressure" REAL,
  "OilTemp" REAL,
  "MassFlow" REAL
);
CREATE UNIQUE INDEX "IndirectDrierOperationKey" ON "IndirectDrierOperation" ("WorksID", "RunID", "IndirectDrierID", "TimeIndex");

CREATE TABLE "IndirectDrierInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "IndirectDrierID" INTEGER,
  "Stage" INTEGER,
  "StartEndRun" INTEGER,
  --@series Comp 1 45 REAL,
  "Temp" REAL
);
CREATE UNIQUE INDEX "IndirectDrierInitialKey" ON "IndirectDrierInitial" ("WorksID", "RunID", "IndirectDrierID", "Stage", "StartEndRun");

CREATE TABLE "IndirectDrierCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "IndirectDrierID" INTEGER,
  "U" REAL,
  "Area" REAL,
  "Sludge" REAL,
  "Heat" REAL,
  "Cp" REAL,
  "Rho" REAL,
  "Medium" INTEGER
);
CREATE UNIQUE INDEX "IndirectDrierCalibUnitKey" ON "IndirectDrierCalibUnit" ("WorksID", "RunID", "IndirectDrierID");

-- Dissolved-air flotation tanks (process type 260): the definitions, the desludge
-- and recycle schedule, the stage states and the tank temperature at the start (0)
-- and end (1) of a run, the floc size and the process calibration.
CREATE TABLE "DAF" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "Volume" REAL,
  "Depth" REAL,
  "NumberOfStages" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER,
  "SludgeLinkID" INTEGER
);
CREATE UNIQUE INDEX "DAFKey" ON "DAF" ("WorksID", "ID");

CREATE TABLE "DAFOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "DAFID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "DesludgeRate" REAL,
  "RecycleRate" REAL
);
CREATE UNIQUE INDEX "DAFOperationKey" ON "DAFOperation" ("WorksID", "RunID", "DAFID", "TimeIndex");

CREATE TABLE "DAFInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "DAFID" INTEGER,
  "Stage" INTEGER,
  "StartEndRun" INTEGER,
  --@series Comp 1 64 REAL
);
CREATE UNIQUE INDEX "DAFInitialKey" ON "DAFInitial" ("WorksID", "RunID", "DAFID", "Stage", "StartEndRun");

CREATE TABLE "DAFTemperature" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "DAFID" INTEGER,
  "StartEndRun" INTEGER,
  "Temperature" REAL
);
CREATE UNIQUE INDEX "DAFTemperatureKey" ON "DAFTemperature" ("WorksID", "RunID", "DAFID", "StartEndRun");

CREATE TABLE "DAFCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "DAFID" INTEGER,
  "FlocSize" REAL
);
CREATE UNIQUE INDEX "DAFCalibSwgKey" ON "DAFCalibSwg" ("WorksID", "RunID", "DAFID");

CREATE TABLE "DAFCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "DAFID" INTEGER,
  "Pressure" REAL,
  "SaturatorEff" REAL,
  "BubbleSize" REAL,
  "AttachmentEff" REAL
);
CREATE UNIQUE INDEX "DAFCalibUnitKey" ON "DAFCalibUnit" ("WorksID", "RunID", "DAFID");

-- Sludge incinerators (process type 3500): the definitions, the fuel and ambient
-- schedule, the sewage and the process calibration; no states.
CREATE TABLE "Incinerator" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "SludgeInID" INTEGER,
  "GasInID" INTEGER,
  "CoolInID" INTEGER,
  "SludgeOutID" INTEGER,
  "GasOutID" INTEGER,
  "CoolOutID" INTEGER
);
CREATE UNIQUE INDEX "IncineratorKey" ON "Incinerator" ("WorksID", "ID");

CREATE TABLE "IncineratorOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "IncineratorID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "FuelFlow" REAL,
  "FuelTemp" REAL,
  "AmbientTemp" REAL
);
CREATE UNIQUE INDEX "IncineratorOperationKey" ON "IncineratorOperation" ("WorksID", "RunID", "IncineratorID", "TimeIndex");

CREATE TABLE "IncineratorCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "IncineratorID" INTEGER,
  "CO2perCOD" REAL,
  "Sulphur" REAL,
  "AshCp" REAL
);
CREATE UNIQUE INDEX "IncineratorCalibSwgKey" ON "IncineratorCalibSwg" ("WorksID", "RunID", "IncineratorID");

CREATE TABLE "IncineratorCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "IncineratorID" INTEGER,
  "C" REAL,
  "H" REAL,
  "O" REAL,
  "N" REAL,
  "S" REAL,
  "Heat" REAL,
  "FlyAsh" REAL,
  "Fuel" INTEGER,
  "FuelCp" REAL,
  "O2Fuel" REAL,
  "O2Sludge" REAL,
  "UCool" REAL,
  "ACool" REAL,
  "IncinU" REAL,
  "IncinA" REAL
);
CREATE UNIQUE INDEX "IncineratorCalibUnitKey" ON "IncineratorCalibUnit" ("WorksID", "RunID", "IncineratorID");

-- Chemolysis units (process type 5000): the definitions, the steam and acid
-- schedule, the stage states (64 determinands a stage) and the hydrolysis
-- calibration. The run tables name their unit column each in its own way.
CREATE TABLE "Chemolysis" (
  --@include one_outlet_unit_columns
);
CREATE UNIQUE INDEX "ChemolysisKey" ON "Chemolysis" ("WorksID", "ID");

CREATE TABLE "ChemolysisOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ChemolysisD" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "SteamFlow" REAL,
  "SteamPressure" REAL,
  "HClFlow" REAL,
  "HClConc" REAL
);
CREATE UNIQUE INDEX "ChemolysisOperationKey" ON "ChemolysisOperation" ("WorksID", "RunID", "ChemolysisD", "TimeIndex");

CREATE TABLE "ChemolysisInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "PipeLineID" INTEGER,
  "Stage" INTEGER,
  "StartEndRun" INTEGER,
  "Temperature" REAL,
  "pH" REAL,
  --@series Comp 1 64 REAL
);
CREATE UNIQUE INDEX "ChemolysisInitialKey" ON "ChemolysisInitial" ("WorksID", "RunID", "PipeLineID", "Stage", "StartEndRun");

CREATE TABLE "ChemolysisCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "ChemolysisID" INTEGER,
  "a" REAL,
  "b" REAL,
  "k" REAL,
  "E_R" REAL,
  "eff" REAL,
  "bio" REAL,
  "fSI" REAL,
  "fXI" REAL,
  "fNc" REAL,
  "NContent" REAL
);
CREATE UNIQUE INDEX "ChemolysisCalibSwgKey" ON "ChemolysisCalibSwg" ("WorksID", "RunID", "ChemolysisID");
