-- DAF tank: name, model, stages and dimensions (owner 260, dialog 0).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (260, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (260, 0, 2, 'COMBOBOX', 'Model', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (260, 0, 3, 'EDITBOX_INTEGER', 'Number of stages', 10, 0, 0, -1, 1, 10);
INSERT INTO DialogInfo VALUES (260, 0, 4, 'EDITBOX_REAL', 'Volume (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (260, 0, 5, 'EDITBOX_REAL', 'Depth (m)', 10, 0, -1, -1, 0, 100);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (260, 0, 2, 1, 'Standard', 0);
INSERT INTO DialogInfoAllowableValue VALUES (260, 0, 2, 2, 'Industrial', 0);
