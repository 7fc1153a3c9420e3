-- Partner settling tank: process calibration and dose controller (owner 4100, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (4100, 40, 1, 'EDITBOX_REAL', 'Scouring parameter', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (4100, 40, 2, 'EDITBOX_REAL', 'Sludge specific gravity', 10, 0, -1, -1, 0.5, 3);
INSERT INTO DialogInfo VALUES (4100, 40, 3, 'COMBOBOX', 'Tank type', 30, 3, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (4100, 40, 4, 'COMBOBOX', 'Dose control', 30, 6, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (4100, 40, 5, 'EDITBOX_REAL', 'AE', 10, 0, -1, -1, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (4100, 40, 6, 'EDITBOX_REAL', 'BAS', 10, 0, -1, -1, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (4100, 40, 7, 'COMBOBOX', 'Controller', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (4100, 40, 8, 'EDITBOX_REAL', 'Controller bias', 10, 0, -1, -1, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (4100, 40, 9, 'EDITBOX_REAL', 'Controller gain', 10, 0, -1, -1, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (4100, 40, 10, 'EDITBOX_REAL', 'Controller time constant (h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (4100, 40, 11, 'EDITBOX_REAL', 'Lowest controller output', 10, 0, -1, -1, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (4100, 40, 12, 'EDITBOX_REAL', 'Highest controller output', 10, 0, -1, -1, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (4100, 40, 13, 'EDITBOX_REAL', 'Controller tolerance', 10, 0, -1, -1, 0, 1000000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (4100, 40, 3, 1, 'Circular', 0);
INSERT INTO DialogInfoAllowableValue VALUES (4100, 40, 3, 2, 'Rectangular', 0);
INSERT INTO DialogInfoAllowableValue VALUES (4100, 40, 3, 3, 'Lamella', 0);
INSERT INTO DialogInfoAllowableValue VALUES (4100, 40, 4, 1, 'Dose rate as scheduled', 0);
INSERT INTO DialogInfoAllowableValue VALUES (4100, 40, 4, 2, 'Dose as scheduled', 0);
INSERT INTO DialogInfoAllowableValue VALUES (4100, 40, 4, 3, 'Control to the setpoint, proportional', 0);
INSERT INTO DialogInfoAllowableValue VALUES (4100, 40, 4, 4, 'Control to the setpoint, proportional and integral', 0);
INSERT INTO DialogInfoAllowableValue VALUES (4100, 40, 4, 5, 'Control to the setpoint, on and off', 0);
INSERT INTO DialogInfoAllowableValue VALUES (4100, 40, 4, 6, 'Control to the setpoint, by the model', 0);
INSERT INTO DialogInfoAllowableValue VALUES (4100, 40, 7, 1, 'Ideal controller', 0);
INSERT INTO DialogInfoAllowableValue VALUES (4100, 40, 7, 2, 'Real controller', 0);
