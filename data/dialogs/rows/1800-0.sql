-- Pipeline: name, model, stages and volume (owner 1800, dialog 0). Model 1 carries 23
-- components a stage, model 2 all 44.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1800, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1800, 0, 2, 'COMBOBOX', 'Model', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1800, 0, 3, 'EDITBOX_INTEGER', 'Number of stages', 10, 0, 0, -1, 1, 20);
INSERT INTO DialogInfo VALUES (1800, 0, 4, 'EDITBOX_REAL', 'Volume (m³)', 10, 0, -1, -1, 0, 1000000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (1800, 0, 2, 1, 'Version 2', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1800, 0, 2, 2, 'Version 3', 0);
