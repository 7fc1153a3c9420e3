-- Final settling tank: connections (owner 700, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (700, 50, 1, 'COMBOBOX_LINK', 'Inlet', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (700, 50, 2, 'COMBOBOX_LINK', 'Clarified effluent', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (700, 50, 3, 'COMBOBOX_LINK', 'Return sludge', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (700, 50, 4, 'COMBOBOX_LINK', 'Surplus sludge', 30, 0, -1, 0, 0, 0);
