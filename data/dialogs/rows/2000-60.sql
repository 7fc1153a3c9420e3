-- CSBR tank: the stage distribution grid, a column per value of a stage (owner 2000, dialog 60).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2000, 60, 1, 'EDITBOX_REAL', 'Volume fraction', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (2000, 60, 2, 'COMBOBOX', 'Aeration control', 20, 7, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 60, 3, 'EDITBOX_REAL', 'Minimum KLa (1/h)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2000, 60, 4, 'EDITBOX_REAL', 'KLa step 1 (1/h)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2000, 60, 5, 'EDITBOX_REAL', 'KLa step 2 (1/h)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2000, 60, 6, 'EDITBOX_REAL', 'Maximum KLa (1/h)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2000, 60, 7, 'EDITBOX_REAL', 'DO set point (mg/l)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2000, 60, 8, 'EDITBOX_REAL', 'Nitrate on (mg/l)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2000, 60, 9, 'EDITBOX_REAL', 'Nitrate off (mg/l)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2000, 60, 10, 'EDITBOX_REAL', 'DO on (mg/l)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2000, 60, 11, 'EDITBOX_REAL', 'DO off (mg/l)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2000, 60, 12, 'EDITBOX_REAL', 'DO step 1 (mg/l)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2000, 60, 13, 'EDITBOX_REAL', 'DO step 2 (mg/l)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2000, 60, 14, 'EDITBOX_REAL', 'DO step 3 (mg/l)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2000, 60, 15, 'EDITBOX_REAL', 'Controller gain', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2000, 60, 16, 'EDITBOX_REAL', 'Integral time (h)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2000, 60, 17, 'EDITBOX_REAL', 'Aerobic fill KLa (1/h)', 10, 0, -1, -1, 0, 1000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (2000, 60, 2, 1, 'No control', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2000, 60, 2, 2, 'Fixed KLa', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2000, 60, 2, 3, 'DO on/off', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2000, 60, 2, 4, 'Proportional DO', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2000, 60, 2, 5, 'PI DO control', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2000, 60, 2, 6, 'Nitrate on/off', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2000, 60, 2, 7, 'Stepped KLa', 0);
