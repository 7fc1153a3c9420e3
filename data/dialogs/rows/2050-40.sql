-- IDEA tank: the cycle grid, a column per value of a cycle (owner 2050, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2050, 40, 1, 'EDITBOX_REAL', 'Fill phase 1 (h)', 10, 0, -1, -1, 0, 24);
INSERT INTO DialogInfo VALUES (2050, 40, 2, 'EDITBOX_REAL', 'Fill phase 2 (h)', 10, 0, -1, -1, 0, 24);
INSERT INTO DialogInfo VALUES (2050, 40, 3, 'EDITBOX_REAL', 'Settle 1 (h)', 10, 0, -1, -1, 0, 24);
INSERT INTO DialogInfo VALUES (2050, 40, 4, 'EDITBOX_REAL', 'Fill phase 3 (h)', 10, 0, -1, -1, 0, 24);
INSERT INTO DialogInfo VALUES (2050, 40, 5, 'EDITBOX_REAL', 'Fill phase 4 (h)', 10, 0, -1, -1, 0, 24);
INSERT INTO DialogInfo VALUES (2050, 40, 6, 'EDITBOX_REAL', 'Settle 2 (h)', 10, 0, -1, -1, 0, 24);
INSERT INTO DialogInfo VALUES (2050, 40, 7, 'EDITBOX_REAL', 'Fill phase 5 (h)', 10, 0, -1, -1, 0, 24);
INSERT INTO DialogInfo VALUES (2050, 40, 8, 'EDITBOX_REAL', 'Fill phase 6 (h)', 10, 0, -1, -1, 0, 24);
INSERT INTO DialogInfo VALUES (2050, 40, 9, 'EDITBOX_REAL', 'Settle 3 (h)', 10, 0, -1, -1, 0, 24);
INSERT INTO DialogInfo VALUES (2050, 40, 10, 'EDITBOX_REAL', 'Fill phase 7 (h)', 10, 0, -1, -1, 0, 24);
INSERT INTO DialogInfo VALUES (2050, 40, 11, 'EDITBOX_REAL', 'Fill phase 8 (h)', 10, 0, -1, -1, 0, 24);
INSERT INTO DialogInfo VALUES (2050, 40, 12, 'EDITBOX_REAL', 'Settle 4 (h)', 10, 0, -1, -1, 0, 24);
INSERT INTO DialogInfo VALUES (2050, 40, 13, 'EDITBOX_REAL', 'Decant (h)', 10, 0, -1, -1, 0, 24);
INSERT INTO DialogInfo VALUES (2050, 40, 14, 'EDITBOX_REAL', 'Decant wait (h)', 10, 0, -1, -1, 0, 24);
INSERT INTO DialogInfo VALUES (2050, 40, 15, 'EDITBOX_REAL', 'Waste start (h)', 10, 0, -1, -1, 0, 24);
INSERT INTO DialogInfo VALUES (2050, 40, 16, 'EDITBOX_REAL', 'Waste stop (h)', 10, 0, -1, -1, 0, 24);
INSERT INTO DialogInfo VALUES (2050, 40, 17, 'EDITBOX_REAL', 'Upflow ratio', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2050, 40, 18, 'COMBOBOX', 'Saturation DO', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2050, 40, 19, 'EDITBOX_REAL', 'Saturation DO (mg/l)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2050, 40, 20, 'COMBOBOX', 'Growth', 30, 3, -1, 0, 0, 0);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (2050, 40, 18, 1, 'Calculated from the temperature', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2050, 40, 18, 2, 'Entered', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2050, 40, 20, 1, 'React phases only', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2050, 40, 20, 2, 'React and settle phases', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2050, 40, 20, 3, 'All phases', 0);
