-- Chemically assisted sedimentation tank: operation grid (owner 2400, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2400, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2400, 10, 2, 'EDITBOX_REAL', 'Coagulant dose (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2400, 10, 3, 'EDITBOX_REAL', 'Polyelectrolyte dose (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2400, 10, 4, 'EDITBOX_REAL', 'Target pH', 10, 0, 2, -1, 0, 14);
INSERT INTO DialogInfo VALUES (2400, 10, 5, 'EDITBOX_REAL', 'pH adjuster dose (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2400, 10, 6, 'EDITBOX_REAL', 'Maximum pH adjuster dose (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2400, 10, 7, 'EDITBOX_REAL', 'Desludge rate (% of feed)', 10, 0, 2, -1, 0, 100);
