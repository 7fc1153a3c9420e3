-- Boiler: name and model (owner 910, dialog 0).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfo VALUES (910, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (910, 0, 2, 'COMBOBOX', 'Model', 30, 1, -1, 0, 0, 0);
INSERT INTO DialogInfoAllowableValue VALUES (910, 0, 2, 1, 'Standard', 0);
