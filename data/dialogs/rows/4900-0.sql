-- Screen: name and bar spacing (owner 4900, dialog 0).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (4900, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (4900, 0, 2, 'EDITBOX_REAL', 'Bar spacing (m)', 10, 0, 4, -1, 0, 0.06);
