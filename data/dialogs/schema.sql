-- The tables of the dialog databases (SI and US): one row per dialog item, its
-- allowable values, and the rules that enable or disable items when a value is chosen.
-- The rows of each dialog are in rows/<owner>-<dialog number>.sql; the US database
-- takes the same rows and then the changes in us/<owner>-<dialog number>.sql.
-- "Index1" is unique, so a row given twice fails the build instead of hiding.

CREATE TABLE DialogInfo (
    DialogInfoID            INTEGER NOT NULL,
    DialogInfoMenu          INTEGER NOT NULL,
    "Order"                 INTEGER NOT NULL,
    ControlType             TEXT,
    Prompt                  TEXT,
    Chars                   INTEGER,
    NumberOfAllowableValues INTEGER,
    DecimalPlaces           INTEGER,
    Validate                INTEGER,
    LowerLimit              REAL,
    UpperLimit              REAL
);
-- "Index1" of the dialog items.
CREATE UNIQUE INDEX DialogInfo_Index1 ON DialogInfo (DialogInfoID, DialogInfoMenu, "Order");

CREATE TABLE DialogInfoAllowableValue (
    DialogInfoID     INTEGER NOT NULL,
    DialogInfoMenu   INTEGER NOT NULL,
    DialogInfoOrder  INTEGER NOT NULL,
    AllowableValueID INTEGER NOT NULL,
    "Value"          TEXT,
    "Action"         INTEGER
);
-- "Index1" of the allowable values.
CREATE UNIQUE INDEX DialogInfoAllowableValue_Index1
    ON DialogInfoAllowableValue (DialogInfoID, DialogInfoMenu, DialogInfoOrder, AllowableValueID);

CREATE TABLE DialogInfoEnableControl (
    DialogInfoID     INTEGER NOT NULL,
    DialogInfoMenu   INTEGER NOT NULL,
    DialogInfoOrder  INTEGER NOT NULL,
    AllowableValueID INTEGER NOT NULL,
    "Enable"         INTEGER NOT NULL,
    ID               INTEGER NOT NULL
);
