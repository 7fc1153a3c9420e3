-- Chemical phosphorus removal tank: connections (owner 2300, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2300, 50, 1, 'COMBOBOX_LINK', 'Feed', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2300, 50, 2, 'COMBOBOX_LINK', 'Effluent', 30, 0, -1, 0, 0, 0);
