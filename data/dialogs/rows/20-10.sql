-- CSO tank: operation grid (owner 20, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (20, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (20, 10, 2, 'EDITBOX_REAL', 'Pump rate (m³/h)', 10, 0, 2, -1, 0, 1000000);
