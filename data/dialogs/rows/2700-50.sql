-- Deep shaft: connections (owner 2700, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2700, 50, 1, 'EDITBOX_INTEGER', 'Feed link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (2700, 50, 2, 'EDITBOX_INTEGER', 'Return sludge link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (2700, 50, 3, 'EDITBOX_INTEGER', 'Effluent link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (2700, 50, 4, 'EDITBOX_INTEGER', 'Wastage link', 10, 0, 0, 0, 0, 32767);
