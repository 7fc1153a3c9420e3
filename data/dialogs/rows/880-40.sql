-- Gas holder: process calibration (owner 880, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (880, 40, 1, 'EDITBOX_REAL', 'Diameter (m)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (880, 40, 2, 'EDITBOX_REAL', 'Maximum volume (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (880, 40, 3, 'EDITBOX_REAL', 'Minimum volume (m³)', 10, 0, -1, -1, 0, 1000000);
