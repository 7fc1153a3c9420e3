-- Thickener: connections (owner 5700, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (5700, 50, 1, 'EDITBOX_INTEGER', 'Inlet link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (5700, 50, 2, 'EDITBOX_INTEGER', 'Liquor link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (5700, 50, 3, 'EDITBOX_INTEGER', 'Thickened sludge link', 10, 0, 0, 0, 0, 32767);
