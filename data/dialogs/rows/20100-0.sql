-- New run (owner 20100, dialog 0): the name and the kind of start. The run code
-- offers the starts that the works allows by the enabled states of the buttons.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (20100, 0, 1, 'EDITBOX_STANDARD', 'Run name', 20, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (20100, 0, 2, 'OPTIONBUTTON', 'Start', 0, 4, -1, 0, 0, 0);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (20100, 0, 2, 1, 'Cold start', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20100, 0, 2, 2, 'Repeat run', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20100, 0, 2, 3, 'Warm start, operation data moved on', 0);
INSERT INTO DialogInfoAllowableValue VALUES (20100, 0, 2, 4, 'Warm start, operation data as stored', 0);
