-- TAD digester: connections (owner 900, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (900, 50, 1, 'EDITBOX_INTEGER', 'Inlet link', 10, 0, -1, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (900, 50, 2, 'EDITBOX_INTEGER', 'Outlet link', 10, 0, -1, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (900, 50, 3, 'EDITBOX_INTEGER', 'Internal link', 10, 0, -1, 0, 0, 32767);
