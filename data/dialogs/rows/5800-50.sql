-- Gas monitor: connections (owner 5800, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (5800, 50, 1, 'COMBOBOX_LINK', 'Gas in', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5800, 50, 2, 'COMBOBOX_LINK', 'Gas out', 30, 0, -1, 0, 0, 0);
