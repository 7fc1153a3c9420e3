-- Off-line tank: operation grid (owner 40, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (40, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (40, 10, 2, 'EDITBOX_REAL', 'Maximum return rate (m³/h)', 10, 0, 2, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (40, 10, 3, 'EDITBOX_REAL', 'Total stream flow (m³/h)', 10, 0, 2, -1, 0, 1000000);
