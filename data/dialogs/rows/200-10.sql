-- Primary tank: operation schedule (owner 200, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (200, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (200, 10, 2, 'EDITBOX_REAL', 'Sludge total solids (%)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (200, 10, 3, 'EDITBOX_REAL', 'Dose (mg/l)', 10, 0, -1, -1, 0, 100000);
