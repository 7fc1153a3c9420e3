-- Chemical phosphorus removal tank: name, model and volume (owner 2300, dialog 0).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2300, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2300, 0, 2, 'COMBOBOX', 'Model', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2300, 0, 3, 'EDITBOX_REAL', 'Volume (m³)', 10, 0, 2, -1, 0, 10000000);

INSERT INTO DialogInfoAllowableValue VALUES (2300, 0, 2, 1, 'IAWQ #2', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2300, 0, 2, 2, 'Equilibrium', 0);
