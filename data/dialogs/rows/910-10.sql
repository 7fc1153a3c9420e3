-- Boiler: operation grid (owner 910, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (910, 10, 1, 'EDITBOX_REAL', 'Elapsed time (h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (910, 10, 2, 'EDITBOX_REAL', 'Water flow rate (m³/h)', 10, 0, -1, -1, 0, 1000000);
