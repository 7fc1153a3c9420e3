-- Results view (owner 16000, dialog 10): one item whose allowable values are the
-- views of a results window, in the order of the view modes 1 to 5.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (16000, 10, 1, 'COMBOBOX', 'View', 24, 5, -1, 0, 0, 0);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (16000, 10, 1, 1, 'Graph', 0);
INSERT INTO DialogInfoAllowableValue VALUES (16000, 10, 1, 2, 'Timeseries data', 0);
INSERT INTO DialogInfoAllowableValue VALUES (16000, 10, 1, 3, 'Statistics', 0);
INSERT INTO DialogInfoAllowableValue VALUES (16000, 10, 1, 4, 'Graph and statistics', 0);
INSERT INTO DialogInfoAllowableValue VALUES (16000, 10, 1, 5, 'Timeseries and statistics', 0);
