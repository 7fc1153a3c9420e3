-- CSBR tank: process calibration (owner 2000, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2000, 40, 1, 'EDITBOX_REAL', 'Cycle start (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2000, 40, 2, 'EDITBOX_REAL', 'Cycle time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2000, 40, 3, 'EDITBOX_REAL', 'Inflow start (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2000, 40, 4, 'EDITBOX_REAL', 'Inflow stop (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2000, 40, 5, 'EDITBOX_REAL', 'Anoxic fill start (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2000, 40, 6, 'EDITBOX_REAL', 'Anoxic fill stop (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2000, 40, 7, 'EDITBOX_REAL', 'Aerobic fill start (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2000, 40, 8, 'EDITBOX_REAL', 'Aerobic fill stop (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2000, 40, 9, 'EDITBOX_REAL', 'Settle start (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2000, 40, 10, 'EDITBOX_REAL', 'Settle stop (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2000, 40, 11, 'EDITBOX_REAL', 'Decant start (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2000, 40, 12, 'EDITBOX_REAL', 'Decant stop (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2000, 40, 13, 'EDITBOX_REAL', 'Waste start (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2000, 40, 14, 'EDITBOX_REAL', 'Waste stop (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2000, 40, 15, 'EDITBOX_REAL', 'Upflow ratio', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2000, 40, 16, 'COMBOBOX', 'Saturation DO', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 40, 17, 'EDITBOX_REAL', 'Saturation DO (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2000, 40, 18, 'COMBOBOX', 'Growth', 30, 3, -1, 0, 0, 0);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (2000, 40, 16, 1, 'Calculated from the temperature', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2000, 40, 16, 2, 'Entered', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2000, 40, 18, 1, 'React phases only', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2000, 40, 18, 2, 'React and settle phases', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2000, 40, 18, 3, 'All phases', 0);
