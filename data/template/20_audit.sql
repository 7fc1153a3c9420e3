-- The database-wide audit log: one row per volume of the log; the last row in
-- the table's own order is the current volume. EnableAudit is the state of the
-- audit option when the row was written (-1 on, 0 off).
CREATE TABLE AuditTrail (
    DummyID     INTEGER NOT NULL,
    AuditLog    TEXT,
    EnableAudit INTEGER NOT NULL DEFAULT 0
);
