-- Two-way flow mixer (and stream modifier): connections (owner 10400, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (10400, 50, 1, 'COMBOBOX_LINK', 'Inlet 1', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (10400, 50, 2, 'COMBOBOX_LINK', 'Inlet 2', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (10400, 50, 3, 'COMBOBOX_LINK', 'Outlet', 30, 0, -1, 0, 0, 0);
