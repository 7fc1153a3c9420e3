-- Catchment area: connections (owner 50, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (50, 50, 1, 'COMBOBOX_LINK', 'Foul sewage inlet', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (50, 50, 2, 'COMBOBOX_LINK', 'Rainfall inlet', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (50, 50, 3, 'COMBOBOX_LINK', 'Outflow', 30, 0, -1, 0, 0, 0);
