-- Instrument sensor: name and model (owner 1900, dialog 0), the models in model order.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1900, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1900, 0, 2, 'COMBOBOX', 'Model', 30, 4, -1, 0, 0, 0);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (1900, 0, 2, 1, 'First order', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1900, 0, 2, 2, 'Second order', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1900, 0, 2, 3, 'Noise', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1900, 0, 2, 4, 'Sampled with delay', 0);
