-- Heat exchanger: name, kind and stages (owner 2100, dialog 0).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2100, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2100, 0, 2, 'COMBOBOX', 'Kind', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2100, 0, 3, 'EDITBOX_INTEGER', 'Number of stages', 10, 0, 0, -1, 1, 20);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (2100, 0, 2, 1, 'Steady-state', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2100, 0, 2, 2, 'Dynamic', 0);
