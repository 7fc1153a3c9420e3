-- The template of every new works database. Flags are stored as -1 (true) and 0 (false).
-- Each subsystem adds the tables it reads and writes.

-- The database-wide audit log: one row per volume of the log; the last row in
-- the table's own order is the current volume.
CREATE TABLE AuditTrail (
    DummyID     INTEGER NOT NULL,
    AuditLog    TEXT,
    EnableAudit INTEGER NOT NULL DEFAULT 0
);
