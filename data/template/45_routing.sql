-- Flow-routing units: definitions (one row per live unit) and run tables.
-- The keys are unique: a second row with the same key fails the save, which
-- then leaves the works as it was.

CREATE TABLE "FlowMixer2" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "Inlet1LinkID" INTEGER,
  "Inlet2LinkID" INTEGER,
  "OutletLinkID" INTEGER
);
CREATE UNIQUE INDEX "FlowMixer2Key" ON "FlowMixer2" ("WorksID", "ID");

CREATE TABLE "FlowMixer3" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "Inlet1LinkID" INTEGER,
  "Inlet2LinkID" INTEGER,
  "Inlet3LinkID" INTEGER,
  "OutletLinkID" INTEGER
);
CREATE UNIQUE INDEX "FlowMixer3Key" ON "FlowMixer3" ("WorksID", "ID");

CREATE TABLE "StreamModifier" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "Inlet1LinkID" INTEGER,
  "Inlet2LinkID" INTEGER,
  "OutletLinkID" INTEGER
);
CREATE UNIQUE INDEX "StreamModifierKey" ON "StreamModifier" ("WorksID", "ID");

CREATE TABLE "FlowDivider2" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "Outlet1LinkID" INTEGER,
  "Outlet2LinkID" INTEGER
);
CREATE UNIQUE INDEX "FlowDivider2Key" ON "FlowDivider2" ("WorksID", "ID");

CREATE TABLE "FlowDivider2Operation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "FlowDivider2ID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "Proportion1" REAL,
  "Proportion2" REAL
);
CREATE UNIQUE INDEX "FlowDivider2OperationKey" ON "FlowDivider2Operation" ("WorksID", "RunID", "FlowDivider2ID", "TimeIndex");

CREATE TABLE "FlowDivider3" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "Outlet1LinkID" INTEGER,
  "Outlet2LinkID" INTEGER,
  "Outlet3LinkID" INTEGER
);
CREATE UNIQUE INDEX "FlowDivider3Key" ON "FlowDivider3" ("WorksID", "ID");

CREATE TABLE "FlowDivider3Operation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "FlowDivider3ID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "Proportion1" REAL,
  "Proportion2" REAL,
  "Proportion3" REAL
);
CREATE UNIQUE INDEX "FlowDivider3OperationKey" ON "FlowDivider3Operation" ("WorksID", "RunID", "FlowDivider3ID", "TimeIndex");

CREATE TABLE "AlternatingDivider" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "Outlet1LinkID" INTEGER,
  "Outlet2LinkID" INTEGER
);
CREATE UNIQUE INDEX "AlternatingDividerKey" ON "AlternatingDivider" ("WorksID", "ID");

CREATE TABLE "AlternatingDividerOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "AlternatingDividerID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "Proportion1a" REAL,
  "Proportion2a" REAL,
  "Proportion1b" REAL,
  "Proportion2b" REAL,
  "Time1" REAL,
  "CycleTime" REAL
);
CREATE UNIQUE INDEX "AlternatingDividerOperationKey" ON "AlternatingDividerOperation" ("WorksID", "RunID", "AlternatingDividerID", "TimeIndex");

CREATE TABLE "SludgeDivider" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "Outlet1LinkID" INTEGER,
  "Outlet2LinkID" INTEGER
);
CREATE UNIQUE INDEX "SludgeDividerKey" ON "SludgeDivider" ("WorksID", "ID");

CREATE TABLE "SludgeDividerOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SludgeDividerID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "PercSolids" REAL
);
CREATE UNIQUE INDEX "SludgeDividerOperationKey" ON "SludgeDividerOperation" ("WorksID", "RunID", "SludgeDividerID", "TimeIndex");

CREATE TABLE "Overflow" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER,
  "OverflowLinkID" INTEGER
);
CREATE UNIQUE INDEX "OverflowKey" ON "Overflow" ("WorksID", "ID");

CREATE TABLE "OverflowOperation" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "OverflowID" INTEGER,
  "TimeIndex" INTEGER,
  "Hours" REAL,
  "FlowLimit" REAL
);
CREATE UNIQUE INDEX "OverflowOperationKey" ON "OverflowOperation" ("WorksID", "RunID", "OverflowID", "TimeIndex");

CREATE TABLE "Separator" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "Outlet1LinkID" INTEGER,
  "Outlet2LinkID" INTEGER
);
CREATE UNIQUE INDEX "SeparatorKey" ON "Separator" ("WorksID", "ID");

CREATE TABLE "SeparatorCalibUnit" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "SeparatorID" INTEGER,
  "Flow" REAL,
  --@include stream_columns oxygen=DO volatile=PartVS nonvolatile=PartNVS,
  --@series Comp 1 21 REAL
);
CREATE UNIQUE INDEX "SeparatorCalibUnitKey" ON "SeparatorCalibUnit" ("WorksID", "RunID", "SeparatorID");

CREATE TABLE "PipeLine" (
  "WorksID" INTEGER,
  "ID" INTEGER,
  "Name" TEXT,
  "Volume" REAL,
  "NumberOfStages" INTEGER,
  "DeltaTime" REAL,
  "Model" INTEGER,
  "InletLinkID" INTEGER,
  "OutletLinkID" INTEGER
);
CREATE UNIQUE INDEX "PipeLineKey" ON "PipeLine" ("WorksID", "ID");

CREATE TABLE "PipeLineInitial" (
  "WorksID" INTEGER,
  "RunID" INTEGER,
  "PipeLineID" INTEGER,
  "Stage" INTEGER,
  "StartEndRun" INTEGER,
  --@series Comp 1 44 REAL,
  "Temperature" REAL
);
CREATE UNIQUE INDEX "PipeLineInitialKey" ON "PipeLineInitial" ("WorksID", "RunID", "PipeLineID", "Stage", "StartEndRun");
