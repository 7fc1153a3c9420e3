-- Ozone and peroxide unit: operation grid, the ozone gas passed from each time on (owner 5500, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (5500, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (5500, 10, 2, 'EDITBOX_REAL', 'Gas flow (m³/h)', 10, 0, 3, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (5500, 10, 3, 'EDITBOX_REAL', 'Ozone in gas (g/m³)', 10, 0, 2, -1, 0, 10000);
INSERT INTO DialogInfo VALUES (5500, 10, 4, 'EDITBOX_REAL', 'Transfer efficiency', 10, 0, 3, -1, 0, 1);
