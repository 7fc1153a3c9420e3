-- Chemolysis unit: name, model, volume and stages (owner 5000, dialog 0).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (5000, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5000, 0, 2, 'COMBOBOX', 'Model', 30, 3, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5000, 0, 3, 'EDITBOX_REAL', 'Volume (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (5000, 0, 4, 'EDITBOX_INTEGER', 'Number of stages', 10, 0, 0, -1, 1, 10);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (5000, 0, 2, 1, 'Simple', 0);
INSERT INTO DialogInfoAllowableValue VALUES (5000, 0, 2, 2, 'Steady-state hydrolysis', 0);
INSERT INTO DialogInfoAllowableValue VALUES (5000, 0, 2, 3, 'Staged hydrolysis', 0);
