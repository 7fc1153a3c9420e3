-- Gas holder: connections (owner 880, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (880, 50, 1, 'COMBOBOX_LINK', 'Gas in', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (880, 50, 2, 'COMBOBOX_LINK', 'Gas out', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (880, 50, 3, 'COMBOBOX_LINK', 'Flare', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (880, 50, 4, 'COMBOBOX_LINK', 'Drain', 30, 0, -1, 0, 0, 0);
