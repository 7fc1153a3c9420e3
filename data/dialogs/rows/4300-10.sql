-- Sand filter: operation schedule of models 1 and 3 (owner 4300, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (4300, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (4300, 10, 2, 'EDITBOX_REAL', 'Backwash flow fraction (0 - 1)', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (4300, 10, 3, 'EDITBOX_REAL', 'TSS recovery (0 - 1)', 10, 0, -1, 0, 0, 10000);
