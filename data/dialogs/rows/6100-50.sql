-- Heat demand: connections (owner 6100, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (6100, 50, 1, 'EDITBOX_INTEGER', 'Hot water inlet link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (6100, 50, 2, 'EDITBOX_INTEGER', 'Hot water outlet link', 10, 0, 0, 0, 0, 32767);
