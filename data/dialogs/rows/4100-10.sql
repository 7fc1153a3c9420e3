-- Partner settling tank: operation schedule (owner 4100, dialog 10); the dose columns
-- open by the controller mode.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (4100, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (4100, 10, 2, 'EDITBOX_REAL', 'Sludge total solids (%)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (4100, 10, 3, 'EDITBOX_REAL', 'Turbidity (NTU)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (4100, 10, 4, 'EDITBOX_REAL', 'Conductivity (µS/cm)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (4100, 10, 5, 'EDITBOX_REAL', 'Dose (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (4100, 10, 6, 'EDITBOX_REAL', 'Dose rate (kg/h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (4100, 10, 7, 'EDITBOX_REAL', 'Controller setpoint', 10, 0, -1, -1, 0, 100000);
