-- Process calibration (owner 500, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (500, 40, 1, 'COMBOBOX', 'Saturation DO', 10, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (500, 40, 2, 'EDITBOX_REAL', 'Saturation DO (mg/l)', 10, 0, 2, -1, 0, 50);
INSERT INTO DialogInfo VALUES (500, 40, 3, 'EDITBOX_REAL', 'Wastage controller gain', 10, 0, 4, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (500, 40, 4, 'EDITBOX_REAL', 'Wastage controller integral time (h)', 10, 0, 2, -1, 0, 10000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (500, 40, 1, 1, 'Calculated', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 40, 1, 2, 'User value', 0);
