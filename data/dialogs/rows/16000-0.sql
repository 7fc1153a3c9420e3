-- Unit reporting (owner 16000, dialog 0): the one item that every unit module's
-- reporting dialog shows, the unit's report flag.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (16000, 0, 1, 'CHECKBOX', 'Save results', 0, 0, -1, 0, 0, 0);
