-- Stream modifier: name and model; value n of the model list is model n (owner 10425, dialog 0).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (10425, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (10425, 0, 2, 'COMBOBOX', 'Model', 30, 2, -1, 0, 0, 0);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (10425, 0, 2, 1, 'Flow of inlet 1, quality of inlet 2', 0);
INSERT INTO DialogInfoAllowableValue VALUES (10425, 0, 2, 2, 'As model 1, the first five components of inlet 1', 0);
