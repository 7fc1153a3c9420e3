-- Sludge dewatering unit: connections (owner 1600, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1600, 50, 1, 'EDITBOX_INTEGER', 'Inlet link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (1600, 50, 2, 'EDITBOX_INTEGER', 'Filtrate link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (1600, 50, 3, 'EDITBOX_INTEGER', 'Cake link', 10, 0, 0, 0, 0, 32767);
