-- UV unit: operation grid, the UV intensity from each time on (owner 4700, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (4700, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (4700, 10, 2, 'EDITBOX_REAL', 'UV intensity (mW/cm²)', 10, 0, 3, -1, 0, 100000);
