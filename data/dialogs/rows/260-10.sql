-- DAF tank: operation grid (owner 260, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (260, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (260, 10, 2, 'EDITBOX_REAL', 'Desludge rate (% of inflow)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (260, 10, 3, 'EDITBOX_REAL', 'Recycle rate (% of inflow)', 10, 0, -1, -1, 0, 1000);
