-- Three-way flow mixer: connections (owner 10500, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (10500, 50, 1, 'COMBOBOX_LINK', 'Inlet 1', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (10500, 50, 2, 'COMBOBOX_LINK', 'Inlet 2', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (10500, 50, 3, 'COMBOBOX_LINK', 'Inlet 3', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (10500, 50, 4, 'COMBOBOX_LINK', 'Outlet', 30, 0, -1, 0, 0, 0);
