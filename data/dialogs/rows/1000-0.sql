-- PID controller: name and model (owner 1000, dialog 0), the models in model order.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1000, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1000, 0, 2, 'COMBOBOX', 'Model', 30, 4, -1, 0, 0, 0);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (1000, 0, 2, 1, 'Continuous 1', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1000, 0, 2, 2, 'Continuous 2', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1000, 0, 2, 3, 'Sampled 1', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1000, 0, 2, 4, 'Sampled 2', 0);
