-- Overflow (CSO) and balancing tanks: definitions (one row per live unit) and run tables.
-- The keys are unique: a second row with the same key fails the save, which
-- then leaves the works as it was.

CREATE TABLE "CSOTank" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "PumpedOutletLinkID" INTEGER,
  "OverflowLinkID" INTEGER
);
CREATE UNIQUE INDEX "CSOTankKey" ON "CSOTank" ("WorksID", "ID");

CREATE TABLE "CSOTankOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "CSOTankID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "PumpRate" REAL
);
CREATE UNIQUE INDEX "CSOTankOperationKey" ON "CSOTankOperation" ("WorksID", "RunID", "CSOTankID", "TimeIndex");

CREATE TABLE "CSOTankCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "CSOTankID" INTEGER,
  "Mode" INTEGER,
  "MaxVolume" REAL,
  "MinVolume" REAL
);
CREATE UNIQUE INDEX "CSOTankCalibUnitKey" ON "CSOTankCalibUnit" ("WorksID", "RunID", "CSOTankID");

CREATE TABLE "CSOTankInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "CSOTankID" INTEGER,
  "StartEndRun" INTEGER,
  "TankVolume" REAL,
  "Temperature" REAL,
  "VFA" REAL,
  "SolBOD" REAL,
  "SolInertCOD" REAL,
  "SolNH3" REAL,
  "SolNO3" REAL,
  "SolOrgN" REAL,
  "SolPO4" REAL,
  "SolO2" REAL,
  "PartBOD" REAL,
  "PartInertCOD" REAL,
  "VolS" REAL,
  "NonVolS" REAL,
  "PartOrgN" REAL,
  "VHet" REAL,
  "NVHet" REAL,
  "VAuto" REAL,
  "NVAuto" REAL,
  "VPRem" REAL,
  "NVPRem" REAL,
  "PolyPInVPRem" REAL,
  "PolyPInNVPRem" REAL,
  "PHBInVPRem" REAL,
  "PHBInNVPRem" REAL,
  "HydraulicAge" REAL,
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
  "Comp21" REAL
);
CREATE UNIQUE INDEX "CSOTankInitialKey" ON "CSOTankInitial" ("WorksID", "RunID", "CSOTankID", "StartEndRun");

CREATE TABLE "BalanceTank" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "PumpedOutletLinkID" INTEGER,
  "OverflowLinkID" INTEGER
);
CREATE UNIQUE INDEX "BalanceTankKey" ON "BalanceTank" ("WorksID", "ID");

CREATE TABLE "BalanceTankOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "BalanceTankID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "PumpRate" REAL
);
CREATE UNIQUE INDEX "BalanceTankOperationKey" ON "BalanceTankOperation" ("WorksID", "RunID", "BalanceTankID", "TimeIndex");

CREATE TABLE "BalanceTankCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "BalanceTankID" INTEGER,
  "Mode" INTEGER,
  "MaxVolume" REAL,
  "MinVolume" REAL
);
CREATE UNIQUE INDEX "BalanceTankCalibUnitKey" ON "BalanceTankCalibUnit" ("WorksID", "RunID", "BalanceTankID");

CREATE TABLE "BalanceTankInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "BalanceTankID" INTEGER,
  "StartEndRun" INTEGER,
  "TankVolume" REAL,
  "Temperature" REAL,
  "VFA" REAL,
  "SolBOD" REAL,
  "SolInertCOD" REAL,
  "SolNH3" REAL,
  "SolNO3" REAL,
  "SolOrgN" REAL,
  "SolPO4" REAL,
  "SolO2" REAL,
  "PartBOD" REAL,
  "PartInertCOD" REAL,
  "VolS" REAL,
  "NonVolS" REAL,
  "PartOrgN" REAL,
  "VHet" REAL,
  "NVHet" REAL,
  "VAuto" REAL,
  "NVAuto" REAL,
  "VPRem" REAL,
  "NVPRem" REAL,
  "PolyPInVPRem" REAL,
  "PolyPInNVPRem" REAL,
  "PHBInVPRem" REAL,
  "PHBInNVPRem" REAL,
  "HydraulicAge" REAL,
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
  "Ind1" REAL,
  "Ind2" REAL,
  "Ind3" REAL,
  "Ind4" REAL,
  "Ind5" REAL,
  "Ind6" REAL,
  "Ind7" REAL,
  "Ind8" REAL,
  "Ind9" REAL,
  "Ind10" REAL,
  "Ind11" REAL,
  "Ind12" REAL,
  "Ind13" REAL,
  "Ind14" REAL,
  "Ind15" REAL,
  "Ind16" REAL,
  "Ind17" REAL,
  "Ind18" REAL,
  "Ind19" REAL,
  "Ind20" REAL
);
CREATE UNIQUE INDEX "BalanceTankInitialKey" ON "BalanceTankInitial" ("WorksID", "RunID", "BalanceTankID", "StartEndRun");
