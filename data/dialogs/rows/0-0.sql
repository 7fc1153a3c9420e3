-- Influent, rainfall and gas inputs (owner 0, dialog 0): the name and the
-- interpolation of an input's profile, linear or held over each record's span.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (0, 0, 1, 'EDITBOX_STANDARD', 'Name', 20, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (0, 0, 2, 'COMBOBOX', 'Interpolation between profile records', 20, 2, -1, 0, 0, 0);
INSERT INTO DialogInfoAllowableValue VALUES (0, 0, 2, 1, 'Linear', 0);
INSERT INTO DialogInfoAllowableValue VALUES (0, 0, 2, 2, 'Held over each record', 0);
