-- Degasser: operating-pressure schedule (owner 2750, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2750, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2750, 10, 2, 'EDITBOX_REAL', 'Operating pressure (mmHg)', 10, 0, -1, -1, 0, 100000);
