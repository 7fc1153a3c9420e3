-- Gas monitor: start readings; the six prompts also title its results (owner 5800, dialog 20).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (5800, 20, 1, 'EDITBOX_REAL', 'Average gas flow (kg/h)', 10, 0, -1, -1, 0, 1000000000.0);
INSERT INTO DialogInfo VALUES (5800, 20, 2, 'EDITBOX_REAL', 'Average CH4 (% v/v)', 10, 0, -1, -1, 0, 1000000000.0);
INSERT INTO DialogInfo VALUES (5800, 20, 3, 'EDITBOX_REAL', 'Average methane energy (kJ/h)', 10, 0, -1, -1, 0, 1000000000.0);
INSERT INTO DialogInfo VALUES (5800, 20, 4, 'EDITBOX_REAL', 'Gas flow (kg/h)', 10, 0, -1, -1, 0, 1000000000.0);
INSERT INTO DialogInfo VALUES (5800, 20, 5, 'EDITBOX_REAL', 'CH4 (mole fn)', 10, 0, -1, -1, 0, 1000000000.0);
INSERT INTO DialogInfo VALUES (5800, 20, 6, 'EDITBOX_REAL', 'Calorific value x flow (kJ/m³ x kg/h)', 10, 0, -1, -1, 0, 1000000000.0);
