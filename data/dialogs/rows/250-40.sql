-- Lamella settler: process calibration (owner 250, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (250, 40, 1, 'EDITBOX_REAL', 'Scouring parameter', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (250, 40, 2, 'EDITBOX_REAL', 'Sludge specific gravity', 10, 0, -1, -1, 0.5, 3);
