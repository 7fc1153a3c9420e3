-- Activated sludge on the industrial model: operation schedule with the compound dose (owner 541, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (541, 10, 1, 'EDITBOX_REAL', 'Elapsed time (h)', 10, 0, 2, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (541, 10, 2, 'EDITBOX_REAL', 'MLSS set point (mg/l)', 10, 0, 0, -1, 0, 20000);
INSERT INTO DialogInfo VALUES (541, 10, 3, 'EDITBOX_REAL', 'Wastage flow (m³/h)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 10, 4, 'EDITBOX_REAL', 'Wastage pump run time (h)', 10, 0, 2, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (541, 10, 5, 'EDITBOX_REAL', 'Period between wastage events (h)', 10, 0, 2, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (541, 10, 6, 'COMBOBOX', 'Dose type', 10, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (541, 10, 7, 'EDITBOX_INTEGER', 'Dosing stage', 10, 0, 0, -1, 1, 12);
INSERT INTO DialogInfo VALUES (541, 10, 8, 'EDITBOX_REAL', 'Dose', 10, 0, 3, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (541, 10, 9, 'EDITBOX_REAL', 'Metal concentration of the dose (mg/l)', 10, 0, 2, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (541, 10, 10, 'EDITBOX_REAL', 'Metal dose flow (m³/h)', 10, 0, 3, -1, 0, 100000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (541, 10, 6, 1, 'Continuous', 0);
INSERT INTO DialogInfoAllowableValue VALUES (541, 10, 6, 2, 'Batch', 0);
