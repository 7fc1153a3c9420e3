-- Pump: the pump curve (owner 6200, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (6200, 10, 1, 'EDITBOX_REAL', 'Flow (% of maximum)', 10, 0, 1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (6200, 10, 2, 'EDITBOX_REAL', 'Head (% of maximum)', 10, 0, 1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (6200, 10, 3, 'EDITBOX_REAL', 'Efficiency (%)', 10, 0, 1, -1, 0, 100);
