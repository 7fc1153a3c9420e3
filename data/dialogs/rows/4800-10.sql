-- Grit trap: operation grid, the grit taken out from each time on (owner 4800, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (4800, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (4800, 10, 2, 'EDITBOX_REAL', 'Grit (g/m³)', 10, 0, 2, -1, 0, 10000);
