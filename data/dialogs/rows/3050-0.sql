-- Oxygenator: name, model and volume (owner 3050, dialog 0).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (3050, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (3050, 0, 2, 'COMBOBOX', 'Model', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (3050, 0, 3, 'EDITBOX_REAL', 'Volume (m³)', 10, 0, -1, -1, 0, 1000000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (3050, 0, 2, 1, 'Steady state', 0);
INSERT INTO DialogInfoAllowableValue VALUES (3050, 0, 2, 2, 'Dynamic', 0);
