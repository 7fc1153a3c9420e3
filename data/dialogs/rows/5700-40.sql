-- Thickener: process calibration (owner 5700, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (5700, 40, 1, 'EDITBOX_REAL', 'Thickened sludge solids (%)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (5700, 40, 2, 'EDITBOX_REAL', 'Solids recovery (%)', 10, 0, -1, -1, 0, 100);
