-- Boiler: connections (owner 910, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (910, 50, 1, 'COMBOBOX_LINK', 'Fuel gas', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (910, 50, 2, 'COMBOBOX_LINK', 'Water in', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (910, 50, 3, 'COMBOBOX_LINK', 'Exhaust gas', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (910, 50, 4, 'COMBOBOX_LINK', 'Water out', 30, 0, -1, 0, 0, 0);
