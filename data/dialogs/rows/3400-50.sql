-- Indirect sludge drier: connections (owner 3400, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (3400, 50, 1, 'EDITBOX_INTEGER', 'Sludge inlet link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (3400, 50, 2, 'EDITBOX_INTEGER', 'Dried sludge link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (3400, 50, 3, 'EDITBOX_INTEGER', 'Water vapour link', 10, 0, 0, 0, 0, 32767);
