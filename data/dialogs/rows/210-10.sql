-- Primary tank: operation of models 10 and 11 (owner 210, dialog 10); item 2 heads their sludge column.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (210, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (210, 10, 2, 'EDITBOX_REAL', 'Sludge draw (% of inflow)', 10, 0, -1, -1, 0, 100);
