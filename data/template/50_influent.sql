-- The works' inputs (liquid influents, rainfall and gas inputs), the profile of
-- each in every run, and the industrial components' properties of every run.

CREATE TABLE Influent (
    WorksID      INTEGER NOT NULL,
    ID           INTEGER NOT NULL,
    Name         TEXT,
    OutletLinkID INTEGER NOT NULL DEFAULT 0,
    Model        INTEGER NOT NULL DEFAULT 1,
    PRIMARY KEY (WorksID, ID)
);

CREATE TABLE InfluentRun (
    WorksID  INTEGER NOT NULL,
    RunID    INTEGER NOT NULL,
    ID       INTEGER NOT NULL,
    Filename TEXT,
    Units    INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (WorksID, RunID, ID)
);

CREATE TABLE IndustrialComponentProperties (
    WorksID INTEGER NOT NULL,
    RunID   INTEGER NOT NULL,
    CompID  INTEGER NOT NULL CHECK (CompID BETWEEN 1 AND 20),
    Name    TEXT,
    MW      REAL NOT NULL DEFAULT 0,
    Tb      REAL NOT NULL DEFAULT -273,
    Vm      REAL NOT NULL DEFAULT 0,
    H       REAL NOT NULL DEFAULT 0,
    Kow     REAL NOT NULL DEFAULT 0,
    D       REAL NOT NULL DEFAULT 0,
    KI      REAL NOT NULL DEFAULT 0,
    a       REAL NOT NULL DEFAULT 0,
    b       REAL NOT NULL DEFAULT 0,
    c       REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (WorksID, RunID, CompID)
);

-- The influent patterns of the database, offered in every works: a pattern's
-- mean values, its 24 hourly factors (diurnal) and its three sinusoid
-- coefficient rows (phase, amplitude, frequency). Ind1 to Ind20 and ADM1 to
-- ADM26 keep the industrial and digestion values of each row beside the
-- standard ones, so that a pattern reads back as it was edited.

CREATE TABLE InfluentPattern (
    ID          INTEGER NOT NULL,
    Name        TEXT,
    Type        INTEGER NOT NULL,
    --@include influent_determinand_columns,
    PRIMARY KEY (ID)
);

CREATE TABLE InfluentPatternDiurnal (
    InfluentID  INTEGER NOT NULL,
    Hours       INTEGER NOT NULL,
    --@include influent_determinand_columns,
    PRIMARY KEY (InfluentID, Hours)
);

CREATE TABLE InfluentPatternSinusoidal (
    InfluentID  INTEGER NOT NULL,
    Coefficient INTEGER NOT NULL,
    --@include influent_determinand_columns,
    PRIMARY KEY (InfluentID, Coefficient)
);
