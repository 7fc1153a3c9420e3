-- Two-way flow divider: operation grid, the time and the share of each outlet (owner 10000, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (10000, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (10000, 10, 2, 'EDITBOX_REAL', 'Proportion to outlet 1', 10, 0, 3, -1, 0, 1);
INSERT INTO DialogInfo VALUES (10000, 10, 3, 'EDITBOX_REAL', 'Proportion to outlet 2', 10, 0, 3, -1, 0, 1);
