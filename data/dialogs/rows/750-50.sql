-- FST sedimentation tank: connections (owner 750, dialog 50).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (750, 50, 1, 'EDITBOX_INTEGER', 'Inlet link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (750, 50, 2, 'EDITBOX_INTEGER', 'Overflow link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (750, 50, 3, 'EDITBOX_INTEGER', 'Return sludge link', 10, 0, 0, 0, 0, 32767);
INSERT INTO DialogInfo VALUES (750, 50, 4, 'EDITBOX_INTEGER', 'Waste sludge link', 10, 0, 0, 0, 0, 32767);
