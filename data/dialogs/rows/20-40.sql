-- CSO tank: process calibration (owner 20, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (20, 40, 1, 'EDITBOX_REAL', 'Maximum volume (m³)', 10, 0, -1, -1, 0, 10000000);
INSERT INTO DialogInfo VALUES (20, 40, 2, 'EDITBOX_REAL', 'Minimum volume (m³)', 10, 0, -1, -1, 0, 10000000);
