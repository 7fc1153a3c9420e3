-- SBR tank: process calibration (owner 1700, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1700, 40, 1, 'EDITBOX_REAL', 'Cycle start (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1700, 40, 2, 'EDITBOX_REAL', 'Idle (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1700, 40, 3, 'EDITBOX_REAL', 'Anoxic fill (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1700, 40, 4, 'EDITBOX_REAL', 'Aerobic fill (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1700, 40, 5, 'EDITBOX_REAL', 'React (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1700, 40, 6, 'EDITBOX_REAL', 'Settle (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1700, 40, 7, 'EDITBOX_REAL', 'Decant (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1700, 40, 8, 'EDITBOX_REAL', 'Waste (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1700, 40, 9, 'EDITBOX_REAL', 'Upflow ratio', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1700, 40, 10, 'COMBOBOX', 'Aeration control', 30, 6, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1700, 40, 11, 'EDITBOX_REAL', 'Controller gain', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1700, 40, 12, 'EDITBOX_REAL', 'Integral time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1700, 40, 13, 'COMBOBOX', 'Saturation DO', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1700, 40, 14, 'EDITBOX_REAL', 'Saturation DO (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1700, 40, 15, 'COMBOBOX', 'Growth', 30, 3, -1, 0, 0, 0);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (1700, 40, 10, 1, 'Fixed KLa', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1700, 40, 10, 2, 'DO on/off', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1700, 40, 10, 3, 'Proportional DO', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1700, 40, 10, 4, 'PI DO control', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1700, 40, 10, 5, 'Nitrate on/off', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1700, 40, 10, 6, 'Stepped KLa', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1700, 40, 13, 1, 'Calculated from the temperature', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1700, 40, 13, 2, 'Entered', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1700, 40, 15, 1, 'React phases only', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1700, 40, 15, 2, 'React and settle phases', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1700, 40, 15, 3, 'All phases', 0);
