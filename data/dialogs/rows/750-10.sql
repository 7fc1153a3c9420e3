-- FST sedimentation tank: operation schedule (owner 750, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (750, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (750, 10, 2, 'EDITBOX_REAL', 'Return sludge flow (m³/h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (750, 10, 3, 'EDITBOX_REAL', 'Return sludge ratio', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (750, 10, 4, 'EDITBOX_REAL', 'Wastage flow (m³/h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (750, 10, 5, 'EDITBOX_REAL', 'Wastage pump run time (h)', 10, 0, -1, -1, 0, 10000);
INSERT INTO DialogInfo VALUES (750, 10, 6, 'EDITBOX_REAL', 'Wastage interval (h)', 10, 0, -1, -1, 0, 10000);
INSERT INTO DialogInfo VALUES (750, 10, 7, 'EDITBOX_REAL', 'MLSS set point (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (750, 10, 8, 'COMBOBOX', 'Dosing given as', 10, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (750, 10, 9, 'EDITBOX_REAL', 'Dose (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (750, 10, 10, 'EDITBOX_REAL', 'Dosing flow (m³/h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (750, 10, 11, 'EDITBOX_REAL', 'Dosed solution (mg/l)', 10, 0, -1, -1, 0, 1000000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (750, 10, 8, 1, 'Dose', 0);
INSERT INTO DialogInfoAllowableValue VALUES (750, 10, 8, 2, 'Flow', 0);
