-- Incinerator: operation grid (owner 3500, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (3500, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (3500, 10, 2, 'EDITBOX_REAL', 'Fuel flow (kg/h)', 10, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (3500, 10, 3, 'EDITBOX_REAL', 'Fuel temperature (°C)', 10, 0, -1, -1, -50, 1000);
INSERT INTO DialogInfo VALUES (3500, 10, 4, 'EDITBOX_REAL', 'Ambient temperature (°C)', 10, 0, -1, -1, -50, 100);
