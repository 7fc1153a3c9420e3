-- The works and their flowsheets: one Works row per treatment works, and the
-- process symbols, links, link nodes and link segments drawn for it. Every
-- flowsheet table is keyed by (WorksID, ID); the keys make a save that would
-- store two entries under one ID fail (and roll back) instead of storing both.
-- Flags are stored as -1 (true) and 0 (false).

CREATE TABLE Works (
    ID          INTEGER NOT NULL PRIMARY KEY,
    Name        TEXT,
    Memo        TEXT,
    Zoom        REAL,
    LegendName  TEXT,
    Author      TEXT,
    "Date"      TEXT,
    Notes       TEXT,
    FontName    TEXT,
    FontSize    INTEGER,
    FontBold    INTEGER NOT NULL DEFAULT 0,
    FontItalic  INTEGER NOT NULL DEFAULT 0,
    ShowLegend  INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE Process (
    WorksID          INTEGER NOT NULL,
    ID               INTEGER NOT NULL,
    ProcessTypeID    INTEGER NOT NULL,
    ProcessModelID   INTEGER NOT NULL DEFAULT 1,
    ProcessPictureID INTEGER NOT NULL DEFAULT 1,
    "Index"          INTEGER NOT NULL DEFAULT 0,
    Name             TEXT,
    X                REAL NOT NULL DEFAULT 0,
    Y                REAL NOT NULL DEFAULT 0,
    LabelX           REAL,
    LabelY           REAL,
    ShowLabel        INTEGER NOT NULL DEFAULT 0,
    LabelFont        TEXT,
    FontSize         INTEGER,
    FontBold         INTEGER NOT NULL DEFAULT 0,
    FontItalic       INTEGER NOT NULL DEFAULT 0,
    In1NodeID        INTEGER NOT NULL DEFAULT 0,
    In2NodeID        INTEGER NOT NULL DEFAULT 0,
    In3NodeID        INTEGER NOT NULL DEFAULT 0,
    Out1NodeID       INTEGER NOT NULL DEFAULT 0,
    Out2NodeID       INTEGER NOT NULL DEFAULT 0,
    Out3NodeID       INTEGER NOT NULL DEFAULT 0,
    NumberOfStages   INTEGER,
    PRIMARY KEY (WorksID, ID)
);

CREATE TABLE Link (
    WorksID           INTEGER NOT NULL,
    ID                INTEGER NOT NULL,
    Name              TEXT,
    FromProcessID     INTEGER NOT NULL DEFAULT 0,
    FromProcessOutlet INTEGER NOT NULL DEFAULT 0,
    ToProcessID       INTEGER NOT NULL DEFAULT 0,
    ToProcessInlet    INTEGER NOT NULL DEFAULT 0,
    StreamType        INTEGER,
    PRIMARY KEY (WorksID, ID)
);

CREATE TABLE Node (
    WorksID      INTEGER NOT NULL,
    ID           INTEGER NOT NULL,
    LinkID       INTEGER NOT NULL DEFAULT 0,
    X            REAL NOT NULL DEFAULT 0,
    Y            REAL NOT NULL DEFAULT 0,
    InSegmentID  INTEGER NOT NULL DEFAULT 0,
    OutSegmentID INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (WorksID, ID)
);

CREATE TABLE Segment (
    WorksID   INTEGER NOT NULL,
    ID        INTEGER NOT NULL,
    LinkID    INTEGER NOT NULL DEFAULT 0,
    Colour    INTEGER NOT NULL DEFAULT 0,
    ArrowHead INTEGER NOT NULL DEFAULT 9,
    X1        REAL NOT NULL DEFAULT 0,
    Y1        REAL NOT NULL DEFAULT 0,
    X2        REAL NOT NULL DEFAULT 0,
    Y2        REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (WorksID, ID)
);

-- The runs of every works. The run control writes the rows; the works layer
-- counts them, lists them and deletes a works' rows with the works.
CREATE TABLE Run (
    WorksID              INTEGER NOT NULL,
    ID                   INTEGER NOT NULL,
    Name                 TEXT,
    StartTime            TEXT,
    EndTime              TEXT,
    InputTimestep        REAL,
    OutputTimestep       REAL,
    NumberOfTimesteps    INTEGER,
    Finished             INTEGER DEFAULT 0,
    IntegrationMethod    INTEGER,
    RelativeTolerance    REAL,
    AbsoluteTolerance    REAL,
    MaxStepLength        REAL,
    MinStepLength        REAL,
    RecycleCalculation   INTEGER,
    ConvergenceTolerance REAL,
    NumberOfIterations   INTEGER,
    AmbientTemperature   REAL,
    BODOfVolatileSolids  REAL,
    BODOfBiomass         REAL,
    PRIMARY KEY (WorksID, ID)
);
