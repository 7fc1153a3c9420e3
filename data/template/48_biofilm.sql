-- Biofilm units: trickling filters (300), aerated filters (2800 and 2900),
-- fluidised beds (3000), rotating and submerged contactors (3100, 3200): the
-- definitions and the run tables. The keys are unique: a second row with the
-- same key fails the save, which then leaves the works as it was.

-- ============================================================
-- One row per live unit of a works.
CREATE TABLE "Biofilter" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "Depth" REAL,
  "Area" REAL,
  "NumberOfStages" INTEGER,
  "NumberOfLayers" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER
);
CREATE UNIQUE INDEX "BiofilterKey" ON "Biofilter" ("WorksID", "ID");

-- Stage states at the start (0) and end (1) of the run; the contactors' stage is the stage-and-sector cell.
CREATE TABLE "BiofilterInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "BiofilterID" INTEGER,
  "Stage" INTEGER,
  "StartEndRun" INTEGER,
  "SolBOD" REAL,
  "O2" REAL,
  "FeedSolids" REAL,
  "BiomassSolids" REAL,
  "InertSolids" REAL,
  "NH3" REAL,
  "NO3" REAL,
  "Heterotrophs" REAL,
  "Autotrophs" REAL,
  --@series Comp 1 17 REAL,
  "Biofilm" REAL
);
CREATE UNIQUE INDEX "BiofilterInitialKey" ON "BiofilterInitial" ("WorksID", "RunID", "BiofilterID", "Stage", "StartEndRun");

-- Biofilm layer states, layer by layer.
CREATE TABLE "BiofilterLayerInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "BiofilterID" INTEGER,
  "Stage" INTEGER,
  "StartEndRun" INTEGER,
  "Layer" INTEGER,
  --@series Comp 1 17 REAL
);
CREATE UNIQUE INDEX "BiofilterLayerInitialKey" ON "BiofilterLayerInitial" ("WorksID", "RunID", "BiofilterID", "Stage", "StartEndRun", "Layer");

-- A unit's own sewage calibration; no row while it uses the defaults.
CREATE TABLE "BiofilterCalibSwg" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "BiofilterID" INTEGER,
  "RefTemperature" REAL,
  "MaxSpHetGrowthRate" REAL,
  "TempCoeffForHetGrowth" REAL,
  "MaxSpAutoGrowthRate" REAL,
  "TempCoeffForAutoGrowth" REAL,
  "DegradRateSolids" REAL,
  "AdsorpCoeffK" REAL,
  "AdsorpCoeffh" REAL,
  "HalfRateHetBOD" REAL,
  "HalfRateHetO2" REAL,
  "HalfRateAutoNH3" REAL,
  "HalfRateAutoO2" REAL,
  "ViabHets" REAL,
  "ViabAuto" REAL,
  "YieldHetsPerBOD" REAL,
  "YieldAutoPerNH3" REAL,
  "O2PerBOD" REAL,
  "O2PerNH3" REAL,
  "NO3PerNH3" REAL,
  "CalculateEquilibriumDO" INTEGER,
  "EquilibriumDO" REAL,
  --@series Param 1 85 REAL
);
CREATE UNIQUE INDEX "BiofilterCalibSwgKey" ON "BiofilterCalibSwg" ("WorksID", "RunID", "BiofilterID");

-- A unit's own process calibration; no row while it uses the defaults.
CREATE TABLE "BiofilterCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "BiofilterID" INTEGER,
  "MediaDimension" REAL,
  "MediaSpecificSurfaceArea" INTEGER,
  "MediaEffectiveSurfaceArea" INTEGER,
  "LiquidDepthInEachStage" REAL,
  --@series Param 1 19 REAL
);
CREATE UNIQUE INDEX "BiofilterCalibUnitKey" ON "BiofilterCalibUnit" ("WorksID", "RunID", "BiofilterID");

-- ============================================================
-- One row per live unit of a works.
CREATE TABLE "BAFTank" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER,
  "StagesAbove" INTEGER,
  "StagesBelow" INTEGER,
  "PackedStages" INTEGER,
  "BiofilmLayers" INTEGER,
  "Area" REAL,
  "DepthBelow" REAL,
  "PackedDepth" REAL,
  "DepthAbove" REAL
);
CREATE UNIQUE INDEX "BAFTankKey" ON "BAFTank" ("WorksID", "ID");

-- The operation schedule, one row per schedule row.
CREATE TABLE "BAFTankOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "BAFID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "AirFlow" REAL,
  "O2MoleFn" REAL,
  "MetalDose" REAL,
  "MetalFlow" REAL
);
CREATE UNIQUE INDEX "BAFTankOperationKey" ON "BAFTankOperation" ("WorksID", "RunID", "BAFID", "TimeIndex");

-- Stage states at the start (0) and end (1) of the run; the contactors' stage is the stage-and-sector cell.
CREATE TABLE "BAFTankInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "BAFID" INTEGER,
  "Stage" INTEGER,
  "StartEndRun" INTEGER,
  --@series Comp 1 13 REAL,
  "Biofilm" REAL
);
CREATE UNIQUE INDEX "BAFTankInitialKey" ON "BAFTankInitial" ("WorksID", "RunID", "BAFID", "Stage", "StartEndRun");

--@include film_layer_calibration_tables unit=BAFTank key=BAFID parameters=24

-- Kept for older works; only deleted with a run or a works.
CREATE TABLE "BAFTankTemperature" (
  "WorksID" INTEGER,
  "RunID" INTEGER
);

-- ============================================================
-- One row per live unit of a works.
CREATE TABLE "FluidBed" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER,
  "Area" REAL,
  "Diameter" REAL,
  "Depth" REAL,
  "PackedDepth" REAL,
  "NumberOfStages" INTEGER,
  "BiofilmLayers" INTEGER
);
CREATE UNIQUE INDEX "FluidBedKey" ON "FluidBed" ("WorksID", "ID");

-- Stage states at the start (0) and end (1) of the run; the contactors' stage is the stage-and-sector cell.
CREATE TABLE "FluidBedInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "FluidBedID" INTEGER,
  "Stage" INTEGER,
  "StartEndRun" INTEGER,
  --@series Comp 1 13 REAL,
  "Biofilm" REAL
);
CREATE UNIQUE INDEX "FluidBedInitialKey" ON "FluidBedInitial" ("WorksID", "RunID", "FluidBedID", "Stage", "StartEndRun");

--@include film_layer_calibration_tables unit=FluidBed key=FluidBedID parameters=25

-- Kept for older works; only deleted with a run or a works.
CREATE TABLE "FluidBedTemperature" (
  "WorksID" INTEGER,
  "RunID" INTEGER
);

-- ============================================================
-- One row per live unit of a works.
CREATE TABLE "RBC" (
  --@include rotating_disc_unit_columns
);
CREATE UNIQUE INDEX "RBCKey" ON "RBC" ("WorksID", "ID");

-- The operation schedule, one row per schedule row.
CREATE TABLE "RBCOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "RBCID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "RPM" REAL,
  "MetalDose" REAL,
  "MetalFlow" REAL
);
CREATE UNIQUE INDEX "RBCOperationKey" ON "RBCOperation" ("WorksID", "RunID", "RBCID", "TimeIndex");

-- Stage states at the start (0) and end (1) of the run; the contactors' stage is the stage-and-sector cell.
CREATE TABLE "RBCInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "RBCID" INTEGER,
  "Stage" INTEGER,
  "StartEndRun" INTEGER,
  --@series Comp 1 13 REAL,
  "Biofilm" REAL,
  "Temperature" REAL
);
CREATE UNIQUE INDEX "RBCInitialKey" ON "RBCInitial" ("WorksID", "RunID", "RBCID", "Stage", "StartEndRun");

--@include film_layer_calibration_tables unit=RBC key=RBCID parameters=22

-- ============================================================
-- One row per live unit of a works.
CREATE TABLE "SBC" (
  --@include rotating_disc_unit_columns
);
CREATE UNIQUE INDEX "SBCKey" ON "SBC" ("WorksID", "ID");

-- The operation schedule, one row per schedule row.
CREATE TABLE "SBCOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SBCID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "RPM" REAL,
  "KLa" REAL,
  "MetalDose" REAL,
  "MetalFlow" REAL
);
CREATE UNIQUE INDEX "SBCOperationKey" ON "SBCOperation" ("WorksID", "RunID", "SBCID", "TimeIndex");

-- Stage states at the start (0) and end (1) of the run; the contactors' stage is the stage-and-sector cell.
CREATE TABLE "SBCInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SBCID" INTEGER,
  "Stage" INTEGER,
  "StartEndRun" INTEGER,
  --@series Comp 1 13 REAL,
  "Biofilm" REAL,
  "Temperature" REAL
);
CREATE UNIQUE INDEX "SBCInitialKey" ON "SBCInitial" ("WorksID", "RunID", "SBCID", "Stage", "StartEndRun");

--@include film_layer_calibration_tables unit=SBC key=SBCID parameters=22
