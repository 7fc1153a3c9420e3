-- CSBR tank: name and dimensions (owner 2000, dialog 0).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2000, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 0, 2, 'COMBOBOX', 'Model', 30, 8, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2000, 0, 3, 'EDITBOX_INTEGER', 'Number of stages', 10, 0, 0, -1, 1, 10);
INSERT INTO DialogInfo VALUES (2000, 0, 4, 'EDITBOX_INTEGER', 'Number of mixed stages', 10, 0, 0, -1, 0, 10);
INSERT INTO DialogInfo VALUES (2000, 0, 5, 'EDITBOX_INTEGER', 'Number of layers', 10, 0, 0, -1, 1, 20);
INSERT INTO DialogInfo VALUES (2000, 0, 6, 'EDITBOX_INTEGER', 'Waste sludge stage', 10, 0, 0, -1, 1, 10);
INSERT INTO DialogInfo VALUES (2000, 0, 7, 'EDITBOX_REAL', 'Maximum volume (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (2000, 0, 8, 'EDITBOX_REAL', 'Minimum volume (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (2000, 0, 9, 'EDITBOX_REAL', 'Surface area (m²)', 10, 0, -1, -1, 0, 100000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (2000, 0, 2, 1, 'Zem BOD', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2000, 0, 2, 2, 'IAWQ #1', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2000, 0, 2, 3, 'IAWQ #2', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2000, 0, 2, 4, 'IAWQ #2A', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2000, 0, 2, 5, 'IAWQ #2B', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2000, 0, 2, 6, 'IAWQ #2C', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2000, 0, 2, 7, 'IAWQ #2D', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2000, 0, 2, 8, 'IAWQ #3', 0);
