-- IDEA tank: name and dimensions (owner 2050, dialog 0).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2050, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2050, 0, 2, 'COMBOBOX', 'Model', 30, 8, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2050, 0, 3, 'EDITBOX_INTEGER', 'Number of stages', 10, 0, 0, -1, 1, 10);
INSERT INTO DialogInfo VALUES (2050, 0, 4, 'EDITBOX_INTEGER', 'Number of mixed stages', 10, 0, 0, -1, 0, 10);
INSERT INTO DialogInfo VALUES (2050, 0, 5, 'EDITBOX_INTEGER', 'Number of layers', 10, 0, 0, -1, 1, 20);
INSERT INTO DialogInfo VALUES (2050, 0, 6, 'EDITBOX_INTEGER', 'Waste sludge stage', 10, 0, 0, -1, 1, 10);
INSERT INTO DialogInfo VALUES (2050, 0, 7, 'EDITBOX_INTEGER', 'MLSS recycle stage', 10, 0, 0, -1, 0, 10);
INSERT INTO DialogInfo VALUES (2050, 0, 8, 'EDITBOX_INTEGER', 'MLSS recycle layer', 10, 0, 0, -1, 1, 20);
INSERT INTO DialogInfo VALUES (2050, 0, 9, 'EDITBOX_REAL', 'Top water level (m)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (2050, 0, 10, 'EDITBOX_REAL', 'Bottom water level (m)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (2050, 0, 11, 'EDITBOX_REAL', 'Storm water level (m)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (2050, 0, 12, 'EDITBOX_REAL', 'Base length (m)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2050, 0, 13, 'EDITBOX_REAL', 'Base width (m)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2050, 0, 14, 'EDITBOX_REAL', 'Side wall slope (m/m)', 10, 0, -1, -1, 0, 10);
INSERT INTO DialogInfo VALUES (2050, 0, 15, 'EDITBOX_REAL', 'Weir length (m)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2050, 0, 16, 'COMBOBOX', 'Side walls', 30, 3, -1, 0, 0, 0);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (2050, 0, 2, 1, 'Zem BOD', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2050, 0, 2, 2, 'IAWQ #1', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2050, 0, 2, 3, 'IAWQ #2', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2050, 0, 2, 4, 'IAWQ #2A', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2050, 0, 2, 5, 'IAWQ #2B', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2050, 0, 2, 6, 'IAWQ #2C', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2050, 0, 2, 7, 'IAWQ #2D', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2050, 0, 2, 8, 'IAWQ #3', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2050, 0, 16, 1, 'Sloping long walls, vertical end walls', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2050, 0, 16, 2, 'Sloping long walls and one end wall', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2050, 0, 16, 3, 'All four walls sloping', 0);
