-- Off-line tank: process calibration (owner 40, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (40, 40, 1, 'EDITBOX_REAL', 'Mixing proportion while filling', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (40, 40, 2, 'EDITBOX_REAL', 'Mixing proportion while drawing down', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (40, 40, 3, 'EDITBOX_REAL', 'Scouring parameter', 10, 0, -1, -1, 0, 1000);
