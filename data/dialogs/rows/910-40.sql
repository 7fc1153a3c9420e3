-- Boiler: process calibration (owner 910, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfo VALUES (910, 40, 1, 'EDITBOX_REAL', 'Maximum heat output (kW)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (910, 40, 2, 'EDITBOX_REAL', 'Maximum thermal efficiency (%)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (910, 40, 3, 'EDITBOX_REAL', 'Air to fuel ratio', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (910, 40, 4, 'COMBOBOX', 'Mode', 40, 4, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (910, 40, 5, 'EDITBOX_REAL', 'Outlet temperature (°C)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (910, 40, 6, 'EDITBOX_REAL', 'Temperature rise (°C)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (910, 40, 7, 'EDITBOX_INTEGER', 'Reference stream (link)', 10, 0, 0, -1, 0, 32767);
INSERT INTO DialogInfoAllowableValue VALUES (910, 40, 4, 1, 'Maximum heat output', 0);
INSERT INTO DialogInfoAllowableValue VALUES (910, 40, 4, 2, 'Heat to the outlet temperature', 0);
INSERT INTO DialogInfoAllowableValue VALUES (910, 40, 4, 3, 'Heat by the temperature rise', 0);
INSERT INTO DialogInfoAllowableValue VALUES (910, 40, 4, 4, 'Temperature rise over the reference stream', 0);
