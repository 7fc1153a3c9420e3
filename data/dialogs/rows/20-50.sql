-- CSO tank: connections (owner 20, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (20, 50, 1, 'COMBOBOX_LINK', 'Inlet', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (20, 50, 2, 'COMBOBOX_LINK', 'Pumped outlet', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (20, 50, 3, 'COMBOBOX_LINK', 'Overflow', 30, 0, -1, 0, 0, 0);
