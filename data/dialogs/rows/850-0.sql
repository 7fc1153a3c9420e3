-- ADM1 digester: name, solver form and tank volume (owner 850, dialog 0). The
-- model is the position of its form in item 2's list.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (850, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (850, 0, 2, 'COMBOBOX', 'Solver form', 40, 3, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (850, 0, 3, 'EDITBOX_REAL', 'Tank volume (m³)', 10, 0, -1, -1, 0, 1000000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (850, 0, 2, 1, 'All states integrated', 0);
INSERT INTO DialogInfoAllowableValue VALUES (850, 0, 2, 2, 'pH solved algebraically', 0);
INSERT INTO DialogInfoAllowableValue VALUES (850, 0, 2, 3, 'pH and hydrogen solved algebraically', 0);
