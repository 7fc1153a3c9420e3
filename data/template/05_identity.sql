-- The identity of a works database: the first row says that the file is a works
-- database of this program and which release of the table structure it holds.
-- The database copy utility compares Version of its source and target.
CREATE TABLE Velda (
    Title   TEXT,
    Version TEXT
);
INSERT INTO Velda (Title, Version) VALUES ('VELDA USER', '5.0');
