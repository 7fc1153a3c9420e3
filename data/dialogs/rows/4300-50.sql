-- Sand filter: connections (owner 4300, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (4300, 50, 1, 'EDITBOX_INTEGER', 'Inlet link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (4300, 50, 2, 'EDITBOX_INTEGER', 'Filtrate link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (4300, 50, 3, 'EDITBOX_INTEGER', 'Backwash water link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (4300, 50, 4, 'EDITBOX_INTEGER', 'Bypass link', 10, 0, 0, 0, 0, 32767);
