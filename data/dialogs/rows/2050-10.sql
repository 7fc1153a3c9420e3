-- IDEA tank: the operation grid, a column per value of a schedule row (owner 2050, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2050, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (2050, 10, 2, 'EDITBOX_REAL', 'Waste flow (m³/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (2050, 10, 3, 'EDITBOX_REAL', 'Internal flow (m³/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (2050, 10, 4, 'EDITBOX_REAL', 'Settling internal flow (m³/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (2050, 10, 5, 'EDITBOX_REAL', 'Decant internal flow (m³/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (2050, 10, 6, 'EDITBOX_REAL', 'Mixed-liquor flow (m³/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (2050, 10, 7, 'EDITBOX_INTEGER', 'Dose stage', 10, 0, 0, -1, 0, 20);
INSERT INTO DialogInfo VALUES (2050, 10, 8, 'EDITBOX_REAL', 'Metal dose (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (2050, 10, 9, 'EDITBOX_REAL', 'Metal dose flow (m³/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (2050, 10, 10, 'EDITBOX_REAL', 'Dose start (h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (2050, 10, 11, 'EDITBOX_REAL', 'Dose stop (h)', 10, 0, -1, -1, 0, 1000000);
