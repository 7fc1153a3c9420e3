-- ADM1 digester: connections (owner 850, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (850, 50, 1, 'EDITBOX_INTEGER', 'Sludge inlet link', 10, 0, -1, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (850, 50, 2, 'EDITBOX_INTEGER', 'Heating inlet link', 10, 0, -1, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (850, 50, 3, 'EDITBOX_INTEGER', 'Sludge outlet link', 10, 0, -1, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (850, 50, 4, 'EDITBOX_INTEGER', 'Heating outlet link', 10, 0, -1, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (850, 50, 5, 'EDITBOX_INTEGER', 'Gas outlet link', 10, 0, -1, 0, 0, 32767);
