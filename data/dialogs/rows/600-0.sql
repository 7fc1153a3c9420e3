-- Oxidation ditch: name and dimensions (owner 600, dialog 0). The model is matched by its text;
-- value n + 1 of the wastage list is WastageMethod n.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (600, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (600, 0, 2, 'COMBOBOX', 'Model', 30, 11, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (600, 0, 3, 'EDITBOX_REAL', 'Volume (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (600, 0, 4, 'EDITBOX_INTEGER', 'Number of stages', 10, 0, 0, -1, 1, 12);
INSERT INTO DialogInfo VALUES (600, 0, 5, 'COMBOBOX', 'Sludge wastage', 30, 4, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (600, 0, 6, 'EDITBOX_INTEGER', 'Stage from which MLSS is wasted', 10, 0, 0, -1, 1, 12);
INSERT INTO DialogInfo VALUES (600, 0, 7, 'EDITBOX_INTEGER', 'Stage in which MLSS is measured', 10, 0, 0, -1, 1, 12);
INSERT INTO DialogInfo VALUES (600, 0, 8, 'EDITBOX_REAL', 'Recirculation flow (m³/h)', 10, 0, -1, -1, 0, 1000000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (600, 0, 2, 1, 'OXID1', 0);
INSERT INTO DialogInfoAllowableValue VALUES (600, 0, 2, 2, 'OXID2', 0);
INSERT INTO DialogInfoAllowableValue VALUES (600, 0, 2, 3, 'OXID3', 0);
INSERT INTO DialogInfoAllowableValue VALUES (600, 0, 2, 4, 'OXID5', 0);
INSERT INTO DialogInfoAllowableValue VALUES (600, 0, 2, 5, 'IAWQ #1', 0);
INSERT INTO DialogInfoAllowableValue VALUES (600, 0, 2, 6, 'IAWQ #2', 0);
INSERT INTO DialogInfoAllowableValue VALUES (600, 0, 2, 7, 'IAWQ #2A', 0);
INSERT INTO DialogInfoAllowableValue VALUES (600, 0, 2, 8, 'IAWQ #2B', 0);
INSERT INTO DialogInfoAllowableValue VALUES (600, 0, 2, 9, 'IAWQ #2C', 0);
INSERT INTO DialogInfoAllowableValue VALUES (600, 0, 2, 10, 'IAWQ #2D', 0);
INSERT INTO DialogInfoAllowableValue VALUES (600, 0, 2, 11, 'IAWQ #3', 0);
INSERT INTO DialogInfoAllowableValue VALUES (600, 0, 5, 1, 'No wastage control', 0);
INSERT INTO DialogInfoAllowableValue VALUES (600, 0, 5, 2, 'Fixed wastage flow', 0);
INSERT INTO DialogInfoAllowableValue VALUES (600, 0, 5, 3, 'MLSS control, wastage from the stage', 0);
INSERT INTO DialogInfoAllowableValue VALUES (600, 0, 5, 4, 'MLSS control, integral', 0);
