-- Balancing tank: process calibration (owner 1100, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1100, 40, 1, 'COMBOBOX', 'Mode', 30, 3, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1100, 40, 2, 'EDITBOX_REAL', 'Maximum volume (m³)', 10, 0, -1, -1, 0, 10000000);
INSERT INTO DialogInfo VALUES (1100, 40, 3, 'EDITBOX_REAL', 'Minimum volume (m³)', 10, 0, -1, -1, 0, 10000000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (1100, 40, 1, 1, 'Mixing only', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1100, 40, 1, 2, 'Pumped', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1100, 40, 1, 3, 'Pumped with overflow', 0);
