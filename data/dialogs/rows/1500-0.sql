-- Disinfection tank: name, model, stages and volume (owner 1500, dialog 0). Model n is the
-- n-th allowable value; the module sets the stage count's upper limit to 20.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1500, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1500, 0, 2, 'COMBOBOX', 'Model', 30, 6, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1500, 0, 3, 'EDITBOX_INTEGER', 'Number of stages', 10, 0, 0, -1, 1, 20);
INSERT INTO DialogInfo VALUES (1500, 0, 4, 'EDITBOX_REAL', 'Volume (m³)', 10, 0, -1, -1, 0, 1000000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (1500, 0, 2, 1, 'First order', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1500, 0, 2, 2, 'Second order', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1500, 0, 2, 3, 'First order, 44 components', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1500, 0, 2, 4, 'Second order, 44 components', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1500, 0, 2, 5, 'Steady first order', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1500, 0, 2, 6, 'Steady second order', 0);
