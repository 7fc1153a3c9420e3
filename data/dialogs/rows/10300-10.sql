-- Sludge divider: operation grid (owner 10300, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (10300, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, 2, -1, 0, 0);
INSERT INTO DialogInfo VALUES (10300, 10, 2, 'EDITBOX_REAL', 'Solids limit (% dry solids)', 10, 0, 3, -1, 0, 100);
