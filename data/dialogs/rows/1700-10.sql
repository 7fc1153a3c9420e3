-- SBR tank: the operation grid, a column per value of a schedule row (owner 1700, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1700, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (1700, 10, 2, 'EDITBOX_REAL', 'Maximum KLa (1/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (1700, 10, 3, 'EDITBOX_REAL', 'KLa step 1 (1/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (1700, 10, 4, 'EDITBOX_REAL', 'KLa step 2 (1/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (1700, 10, 5, 'EDITBOX_REAL', 'Minimum KLa (1/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (1700, 10, 6, 'EDITBOX_REAL', 'Anoxic fill KLa (1/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (1700, 10, 7, 'EDITBOX_REAL', 'Aerobic fill KLa (1/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (1700, 10, 8, 'EDITBOX_REAL', 'DO set point (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (1700, 10, 9, 'EDITBOX_REAL', 'Nitrate on (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (1700, 10, 10, 'EDITBOX_REAL', 'Nitrate off (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (1700, 10, 11, 'EDITBOX_REAL', 'DO on (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (1700, 10, 12, 'EDITBOX_REAL', 'DO off (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (1700, 10, 13, 'EDITBOX_REAL', 'DO step 1 (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (1700, 10, 14, 'EDITBOX_REAL', 'DO step 2 (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (1700, 10, 15, 'EDITBOX_REAL', 'DO step 3 (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (1700, 10, 16, 'EDITBOX_REAL', 'Decant flow, decant phase (m³/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (1700, 10, 17, 'EDITBOX_REAL', 'Waste flow, decant phase (m³/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (1700, 10, 18, 'EDITBOX_REAL', 'Decant flow, waste phase (m³/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (1700, 10, 19, 'EDITBOX_REAL', 'Waste flow, waste phase (m³/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (1700, 10, 20, 'EDITBOX_REAL', 'Metal dose (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (1700, 10, 21, 'EDITBOX_REAL', 'Metal dose flow (m³/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (1700, 10, 22, 'EDITBOX_REAL', 'Dose start (h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (1700, 10, 23, 'EDITBOX_REAL', 'Dose stop (h)', 10, 0, -1, -1, 0, 1000000);
