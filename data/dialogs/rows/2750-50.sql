-- Degasser: connections (owner 2750, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2750, 50, 1, 'EDITBOX_INTEGER', 'Feed link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (2750, 50, 2, 'EDITBOX_INTEGER', 'Outflow link', 10, 0, 0, 0, 0, 32767);
