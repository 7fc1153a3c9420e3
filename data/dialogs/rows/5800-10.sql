-- Gas monitor: reporting, the report flag, a fixed 0 and the six graph flags (owner 5800, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (5800, 10, 1, 'EDITBOX_INTEGER', 'Save results (1 yes, 0 no)', 10, 0, 0, -1, 0, 1);
INSERT INTO DialogInfo VALUES (5800, 10, 2, 'EDITBOX_INTEGER', 'Not used', 10, 0, 0, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5800, 10, 3, 'EDITBOX_INTEGER', 'Graph: average gas flow (1 yes, 0 no)', 10, 0, 0, -1, 0, 1);
INSERT INTO DialogInfo VALUES (5800, 10, 4, 'EDITBOX_INTEGER', 'Graph: average CH4 (1 yes, 0 no)', 10, 0, 0, -1, 0, 1);
INSERT INTO DialogInfo VALUES (5800, 10, 5, 'EDITBOX_INTEGER', 'Graph: average methane energy (1 yes, 0 no)', 10, 0, 0, -1, 0, 1);
INSERT INTO DialogInfo VALUES (5800, 10, 6, 'EDITBOX_INTEGER', 'Graph: gas flow (1 yes, 0 no)', 10, 0, 0, -1, 0, 1);
INSERT INTO DialogInfo VALUES (5800, 10, 7, 'EDITBOX_INTEGER', 'Graph: CH4 mole fraction (1 yes, 0 no)', 10, 0, 0, -1, 0, 1);
INSERT INTO DialogInfo VALUES (5800, 10, 8, 'EDITBOX_INTEGER', 'Graph: calorific value x flow (1 yes, 0 no)', 10, 0, 0, -1, 0, 1);
