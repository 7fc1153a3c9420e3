-- Wet well: connections (owner 1300, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1300, 50, 1, 'COMBOBOX_LINK', 'Inlet', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1300, 50, 2, 'COMBOBOX_LINK', 'Outlet', 30, 0, -1, 0, 0, 0);
