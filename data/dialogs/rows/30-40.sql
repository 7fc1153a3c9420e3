-- In-line tank: process calibration (owner 30, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (30, 40, 1, 'EDITBOX_REAL', 'Mixing proportion while filling', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (30, 40, 2, 'EDITBOX_REAL', 'Mixing proportion while drawing down', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (30, 40, 3, 'EDITBOX_REAL', 'Scouring parameter', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (30, 40, 4, 'EDITBOX_REAL', 'Empty time (min)', 10, 0, -1, -1, 0, 100000);
