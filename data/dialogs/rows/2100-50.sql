-- Heat exchanger: connections (owner 2100, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2100, 50, 1, 'EDITBOX_INTEGER', 'Side 1 inlet link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (2100, 50, 2, 'EDITBOX_INTEGER', 'Side 2 inlet link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (2100, 50, 3, 'EDITBOX_INTEGER', 'Side 1 outlet link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (2100, 50, 4, 'EDITBOX_INTEGER', 'Side 2 outlet link', 10, 0, 0, 0, 0, 32767);
