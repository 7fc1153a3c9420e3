-- CSBR tank: connections (owner 2000, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2000, 50, 1, 'EDITBOX_INTEGER', 'Inlet link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (2000, 50, 2, 'EDITBOX_INTEGER', 'Decant link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (2000, 50, 3, 'EDITBOX_INTEGER', 'Waste link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (2000, 50, 4, 'EDITBOX_INTEGER', 'Bypass link', 10, 0, 0, 0, 0, 32767);
