-- pH adjuster with a dosing inlet: connections (owner 5300, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (5300, 50, 1, 'COMBOBOX_LINK', 'Inlet', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5300, 50, 2, 'COMBOBOX_LINK', 'Dosing inlet', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5300, 50, 3, 'COMBOBOX_LINK', 'Outlet', 30, 0, -1, 0, 0, 0);
