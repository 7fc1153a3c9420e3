-- The weather table of every run: one row per record, ID its position from 1.
CREATE TABLE "Ambient Data" (
  "WorksID" INTEGER NOT NULL,
  "RunID" INTEGER NOT NULL,
  "ID" INTEGER NOT NULL,
  "ElapsedHours" REAL,
  "MinTemp" REAL,
  "MaxTemp" REAL,
  "RelHumidAM" REAL,
  "RelHumidPM" REAL,
  "GroundTempMin" REAL,
  "GroundTempMax" REAL,
  PRIMARY KEY ("WorksID", "RunID", "ID")
);
