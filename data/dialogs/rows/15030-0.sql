-- Stream report view (owner 15030, dialog 0): the view of a stream's results
-- window, in the order of the view codes 1 to 5, and the scale of its flow
-- series, from the texts that the graph knows. The run code recaptions the item
-- whose prompt holds "Flow" for rainfall and gas streams.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (15030, 0, 1, 'COMBOBOX', 'Report view', 24, 5, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (15030, 0, 2, 'COMBOBOX', 'Flow (m³/h)', 8, 7, -1, 0, 0, 0);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (15030, 0, 1, 1, 'Graph', 0);
INSERT INTO DialogInfoAllowableValue VALUES (15030, 0, 1, 2, 'Timeseries data', 0);
INSERT INTO DialogInfoAllowableValue VALUES (15030, 0, 1, 3, 'Statistics', 0);
INSERT INTO DialogInfoAllowableValue VALUES (15030, 0, 1, 4, 'Graph and statistics', 0);
INSERT INTO DialogInfoAllowableValue VALUES (15030, 0, 1, 5, 'Timeseries and statistics', 0);
INSERT INTO DialogInfoAllowableValue VALUES (15030, 0, 2, 1, '/1000', 0);
INSERT INTO DialogInfoAllowableValue VALUES (15030, 0, 2, 2, '/100', 0);
INSERT INTO DialogInfoAllowableValue VALUES (15030, 0, 2, 3, '/10', 0);
INSERT INTO DialogInfoAllowableValue VALUES (15030, 0, 2, 4, 'x1', 0);
INSERT INTO DialogInfoAllowableValue VALUES (15030, 0, 2, 5, 'x10', 0);
INSERT INTO DialogInfoAllowableValue VALUES (15030, 0, 2, 6, 'x100', 0);
INSERT INTO DialogInfoAllowableValue VALUES (15030, 0, 2, 7, 'x1000', 0);
