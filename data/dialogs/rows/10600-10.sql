-- Overflow model 1: operation grid (owner 10600, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (10600, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (10600, 10, 2, 'EDITBOX_REAL', 'Flow limit (m³/h)', 10, 0, 2, -1, 0, 1000000);
