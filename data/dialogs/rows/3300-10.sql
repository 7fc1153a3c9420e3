-- Direct sludge drier: operation grid (owner 3300, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (3300, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (3300, 10, 2, 'EDITBOX_REAL', 'Dryer pressure (bar)', 10, 0, -1, -1, 0, 100);
