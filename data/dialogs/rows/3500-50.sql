-- Incinerator: connections (owner 3500, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (3500, 50, 1, 'EDITBOX_INTEGER', 'Sludge inlet link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (3500, 50, 2, 'EDITBOX_INTEGER', 'Gas inlet link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (3500, 50, 3, 'EDITBOX_INTEGER', 'Cooling inlet link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (3500, 50, 4, 'EDITBOX_INTEGER', 'Sludge residue link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (3500, 50, 5, 'EDITBOX_INTEGER', 'Flue gas link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (3500, 50, 6, 'EDITBOX_INTEGER', 'Cooling outlet link', 10, 0, 0, 0, 0, 32767);
