-- Activated-sludge tank and two-feed tank: name and dimensions (owner 500, dialog 0). Value n of the
-- model list is the n-th model of the tank's catalogue (the two-feed tank offers the first 13 of
-- its own); value n + 1 of the wastage list is WastageMethod n.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (500, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (500, 0, 2, 'COMBOBOX', 'Model', 30, 26, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (500, 0, 3, 'EDITBOX_REAL', 'Volume (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (500, 0, 4, 'EDITBOX_INTEGER', 'Number of stages', 10, 0, 0, -1, 1, 12);
INSERT INTO DialogInfo VALUES (500, 0, 5, 'EDITBOX_INTEGER', 'Number of MLSS recycles', 10, 0, 0, -1, 0, 144);
INSERT INTO DialogInfo VALUES (500, 0, 6, 'COMBOBOX', 'Sludge wastage', 30, 4, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (500, 0, 7, 'EDITBOX_INTEGER', 'Stage from which MLSS is wasted', 10, 0, 0, -1, 1, 12);
INSERT INTO DialogInfo VALUES (500, 0, 8, 'EDITBOX_INTEGER', 'Stage in which MLSS is measured', 10, 0, 0, -1, 1, 12);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 1, 'ASAL1', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 2, 'ASAL2', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 3, 'ASAL3', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 4, 'ASAL5', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 5, 'ASAL1A', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 6, 'ASAL2A', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 7, 'ASAL3A', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 8, 'ASAL5A', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 9, 'IAWQ #1', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 10, 'ASM 1 (full N)', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 11, 'ASM 1 (alternative)', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 12, 'IAWQ #2', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 13, 'IAWQ #2A', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 14, 'IAWQ #2B', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 15, 'IAWQ #2C', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 16, 'IAWQ #2D', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 17, 'IAWQ #3', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 18, 'COST 682', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 19, 'IAWQ #2W', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 20, 'AOX', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 21, 'ASM 2d (Alk)', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 22, 'ASM 2w (Alk)', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 23, 'Industrial #1', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 24, 'ASAL3 + H2S', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 25, 'ASM2 + metal adsorption', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 2, 26, 'ASAL3B', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 6, 1, 'No wastage control', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 6, 2, 'Fixed wastage flow', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 6, 3, 'MLSS control, wastage from the stage', 0);
INSERT INTO DialogInfoAllowableValue VALUES (500, 0, 6, 4, 'MLSS control, integral', 0);
