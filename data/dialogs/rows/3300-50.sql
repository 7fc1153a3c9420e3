-- Direct sludge drier: connections (owner 3300, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (3300, 50, 1, 'EDITBOX_INTEGER', 'Sludge inlet link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (3300, 50, 2, 'EDITBOX_INTEGER', 'Gas inlet link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (3300, 50, 3, 'EDITBOX_INTEGER', 'Dried sludge link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (3300, 50, 4, 'EDITBOX_INTEGER', 'Exhaust gas link', 10, 0, 0, 0, 0, 32767);
