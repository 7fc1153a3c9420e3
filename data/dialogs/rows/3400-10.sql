-- Indirect sludge drier: operation grid (owner 3400, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (3400, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (3400, 10, 2, 'EDITBOX_REAL', 'Dryer pressure (bar)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (3400, 10, 3, 'EDITBOX_REAL', 'Oil inlet temperature (°C)', 10, 0, -1, -1, -50, 1000);
INSERT INTO DialogInfo VALUES (3400, 10, 4, 'EDITBOX_REAL', 'Steam pressure (bar)', 10, 0, -1, -1, 0, 300);
INSERT INTO DialogInfo VALUES (3400, 10, 5, 'EDITBOX_REAL', 'Oil or steam mass flow (kg/h)', 10, 0, -1, -1, 0, 100000000);
