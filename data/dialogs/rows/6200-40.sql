-- Pump: the pipe and fittings (owner 6200, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (6200, 40, 1, 'EDITBOX_REAL', 'Maximum flow (m³/h)', 10, 0, 2, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (6200, 40, 2, 'EDITBOX_REAL', 'Maximum head (m)', 10, 0, 2, -1, 0, 10000);
INSERT INTO DialogInfo VALUES (6200, 40, 3, 'EDITBOX_REAL', 'Pipe diameter (m)', 10, 0, 3, -1, 0, 100);
INSERT INTO DialogInfo VALUES (6200, 40, 4, 'EDITBOX_REAL', 'Pipe length (m)', 10, 0, 1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (6200, 40, 5, 'COMBOBOX', 'Pipe material', 30, 6, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (6200, 40, 6, 'EDITBOX_REAL', 'Roughness (mm)', 10, 0, 4, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (6200, 40, 7, 'COMBOBOX', 'Head loss', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (6200, 40, 8, 'EDITBOX_REAL', 'Static head (m)', 10, 0, 2, -1, -10000, 10000);
INSERT INTO DialogInfo VALUES (6200, 40, 9, 'EDITBOX_REAL', 'Simple head loss (m)', 10, 0, 2, -1, 0, 10000);
INSERT INTO DialogInfo VALUES (6200, 40, 10, 'EDITBOX_INTEGER', 'Number of: 45° long-radius bend', 10, 0, 0, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (6200, 40, 11, 'EDITBOX_INTEGER', 'Number of: 90° standard elbow', 10, 0, 0, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (6200, 40, 12, 'EDITBOX_INTEGER', 'Number of: 90° long-radius bend', 10, 0, 0, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (6200, 40, 13, 'EDITBOX_INTEGER', 'Number of: 180° return bend', 10, 0, 0, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (6200, 40, 14, 'EDITBOX_INTEGER', 'Number of: Tee, branch flow', 10, 0, 0, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (6200, 40, 15, 'EDITBOX_INTEGER', 'Number of: Tee, line flow', 10, 0, 0, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (6200, 40, 16, 'EDITBOX_INTEGER', 'Number of: Pipe exit', 10, 0, 0, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (6200, 40, 17, 'EDITBOX_INTEGER', 'Number of: Sudden expansion', 10, 0, 0, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (6200, 40, 18, 'EDITBOX_INTEGER', 'Number of: Coupling', 10, 0, 0, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (6200, 40, 19, 'EDITBOX_INTEGER', 'Number of: Union', 10, 0, 0, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (6200, 40, 20, 'EDITBOX_INTEGER', 'Number of: Gate valve, open', 10, 0, 0, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (6200, 40, 21, 'EDITBOX_INTEGER', 'Number of: Gate valve, 3/4 open', 10, 0, 0, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (6200, 40, 22, 'EDITBOX_INTEGER', 'Number of: Gate valve, 1/2 open', 10, 0, 0, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (6200, 40, 23, 'EDITBOX_INTEGER', 'Number of: Gate valve, 1/4 open', 10, 0, 0, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (6200, 40, 24, 'EDITBOX_INTEGER', 'Number of: Diaphragm valve, open', 10, 0, 0, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (6200, 40, 25, 'EDITBOX_INTEGER', 'Number of: Diaphragm valve, 3/4 open', 10, 0, 0, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (6200, 40, 26, 'EDITBOX_INTEGER', 'Number of: Diaphragm valve, 1/2 open', 10, 0, 0, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (6200, 40, 27, 'EDITBOX_INTEGER', 'Number of: Diaphragm valve, 1/4 open', 10, 0, 0, -1, 0, 1000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (6200, 40, 5, 1, 'Commercial steel', 0);
INSERT INTO DialogInfoAllowableValue VALUES (6200, 40, 5, 2, 'Galvanised iron', 0);
INSERT INTO DialogInfoAllowableValue VALUES (6200, 40, 5, 3, 'Cast iron', 0);
INSERT INTO DialogInfoAllowableValue VALUES (6200, 40, 5, 4, 'Concrete', 0);
INSERT INTO DialogInfoAllowableValue VALUES (6200, 40, 5, 5, 'Plastic', 0);
INSERT INTO DialogInfoAllowableValue VALUES (6200, 40, 5, 6, 'Other (roughness below)', 0);
INSERT INTO DialogInfoAllowableValue VALUES (6200, 40, 7, 1, 'Simple head loss', 0);
INSERT INTO DialogInfoAllowableValue VALUES (6200, 40, 7, 2, 'Pipe and fittings', 0);
