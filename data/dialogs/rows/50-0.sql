-- Catchment area: name, model and area (owner 50, dialog 0).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (50, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (50, 0, 2, 'COMBOBOX', 'Model', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (50, 0, 3, 'EDITBOX_REAL', 'Area (ha)', 10, 0, 2, -1, 0, 1000000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (50, 0, 2, 1, 'Version 2', 0);
INSERT INTO DialogInfoAllowableValue VALUES (50, 0, 2, 2, 'Version 3', 0);
