-- Thermophilic aerobic digesters (process type 900): the definitions, the
-- operation rows, the start and end states and the two calibration blocks.
CREATE TABLE "TAD" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "Volume" REAL,
  "SurfaceArea" REAL,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER,
  "InternalLinkID" INTEGER
);
CREATE UNIQUE INDEX "TADKey" ON "TAD" ("WorksID", "ID");

CREATE TABLE "TADOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "TADID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "FillVolume" REAL,
  "DrainVolume" REAL,
  "InletPumpingRate" REAL,
  "OutletPumpingRate" REAL,
  "FeedInterval" REAL,
  "AirFlowRate" REAL
);
CREATE UNIQUE INDEX "TADOperationKey" ON "TADOperation" ("WorksID", "RunID", "TADID", "TimeIndex");

-- The start (StartEndRun 0) and end (1) states and results; the feed/discharge
-- status in the engine's numbering (0 neither, 1 drawing down, 2 filling).
CREATE TABLE "TADInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "TADID" INTEGER,
  "StartEndRun" INTEGER,
  "Volume" REAL,
  "BOD" REAL,
  "VSolids" REAL,
  "NVSolids" REAL,
  "Biomass" REAL,
  "NH3" REAL,
  "NO3" REAL,
  "PO4" REAL,
  "O2" REAL,
  "Temperature" REAL,
  "HoldingTankVolume" REAL,
  "HoldingTankFlowOut" REAL,
  "HoldingTankBOD" REAL,
  "HoldingTankVSolids" REAL,
  "HoldingTankNVSolids" REAL,
  "HoldingTankBiomass" REAL,
  "HoldingTankNH3" REAL,
  "HoldingTankNO3" REAL,
  "HoldingTankPO4" REAL,
  "HoldingTankO2" REAL,
  "HoldingTankTemperature" REAL,
  "InletHumidity" REAL,
  "OutletHumidity" REAL,
  "WaterEvaporated" REAL,
  "OxygenDemand" REAL,
  "DryGasFlow" REAL,
  "MechanicalHeat" REAL,
  "PumpPower" REAL,
  "StorageVolume" REAL,
  "FeedDischargeStatus" REAL,
  "TimeAt55" REAL,
  "O2in" REAL,
  "N2in" REAL,
  "CO2in" REAL,
  "H2Oin" REAL,
  "O2out" REAL,
  "N2out" REAL,
  "CO2out" REAL,
  "H2Oout" REAL,
  "WetGasIn" REAL,
  "WetGasOut" REAL,
  "TimeSinceFeed" REAL
);
CREATE UNIQUE INDEX "TADInitialKey" ON "TADInitial" ("WorksID", "RunID", "TADID", "StartEndRun");

CREATE TABLE "TADCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "TADID" INTEGER,
  "GrowthPreExpFactor" REAL,
  "GrowthArrheniusTemp" REAL,
  "EnzymeDecayPreExpFactor" REAL,
  "EnzymeDecayArrheniusTemp" REAL,
  "DeathRatePreExpFactor" REAL,
  "DeathRateArrheniusTemp" REAL,
  "HalfRateConstant" REAL,
  "BiomassYield" REAL,
  "CO2ToO2Ratio" REAL,
  "TADFraction" REAL,
  "HeatOfReaction" REAL
);
CREATE UNIQUE INDEX "TADCalibSwgKey" ON "TADCalibSwg" ("WorksID", "RunID", "TADID");

CREATE TABLE "TADCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "TADID" INTEGER,
  "FeedMethod" INTEGER,
  "DischargeMethod" INTEGER,
  "Pressure" REAL,
  "PumpPower" REAL,
  "MolFractionO2" REAL,
  "MolFractionN2" REAL,
  "MolFractionCO2" REAL,
  "OxygenTransferEff" REAL,
  "OxygenationEff" REAL,
  "PumpDissipEff" REAL,
  "UValue" REAL,
  "InletRelHumidity" REAL,
  "OutletRelHumidity" REAL
);
CREATE UNIQUE INDEX "TADCalibUnitKey" ON "TADCalibUnit" ("WorksID", "RunID", "TADID");
