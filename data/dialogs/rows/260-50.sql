-- DAF tank: connections (owner 260, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (260, 50, 1, 'EDITBOX_INTEGER', 'Inlet link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (260, 50, 2, 'EDITBOX_INTEGER', 'Clarified outlet link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (260, 50, 3, 'EDITBOX_INTEGER', 'Float sludge link', 10, 0, 0, 0, 0, 32767);
