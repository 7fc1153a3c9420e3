-- Chlorination tank: operation grid, the chlorine dose from each time on (owner 4200, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (4200, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (4200, 10, 2, 'EDITBOX_REAL', 'Chlorine dose (mg/l)', 10, 0, 3, -1, 0, 100000);
