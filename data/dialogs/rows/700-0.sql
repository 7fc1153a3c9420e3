-- Final settling tank: name and dimensions (owner 700, dialog 0). Value n + 1 of the return-sludge list is RecycleRateOrRatio n, value n + 1 of the wastage list is WastageMethod n.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (700, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (700, 0, 2, 'COMBOBOX', 'Model', 30, 16, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (700, 0, 3, 'EDITBOX_INTEGER', 'Number of layers', 10, 0, 0, -1, 1, 10);
INSERT INTO DialogInfo VALUES (700, 0, 4, 'EDITBOX_REAL', 'Surface area (m²)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (700, 0, 5, 'EDITBOX_REAL', 'Depth (m)', 10, 0, -1, -1, 0, 20);
INSERT INTO DialogInfo VALUES (700, 0, 6, 'EDITBOX_REAL', 'Feed depth (m)', 10, 0, -1, -1, 0, 20);
INSERT INTO DialogInfo VALUES (700, 0, 7, 'COMBOBOX', 'Return sludge given as', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (700, 0, 8, 'COMBOBOX', 'Sludge wastage', 30, 5, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (700, 0, 9, 'COMBOBOX_ASOD', 'Aeration tank', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (700, 0, 10, 'EDITBOX_INTEGER', 'Stage of the aeration tank whose MLSS is controlled', 10, 0, 0, -1, 1, 12);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (700, 0, 2, 1, 'SSED1', 0);
INSERT INTO DialogInfoAllowableValue VALUES (700, 0, 2, 2, 'SSED2', 0);
INSERT INTO DialogInfoAllowableValue VALUES (700, 0, 2, 3, 'SSED5', 0);
INSERT INTO DialogInfoAllowableValue VALUES (700, 0, 2, 4, 'Generic', 0);
INSERT INTO DialogInfoAllowableValue VALUES (700, 0, 2, 5, 'Version 3', 0);
INSERT INTO DialogInfoAllowableValue VALUES (700, 0, 2, 6, 'COST 682', 0);
INSERT INTO DialogInfoAllowableValue VALUES (700, 0, 2, 7, 'ASAL1', 0);
INSERT INTO DialogInfoAllowableValue VALUES (700, 0, 2, 8, 'ASAL2', 0);
INSERT INTO DialogInfoAllowableValue VALUES (700, 0, 2, 9, 'ASAL3', 0);
INSERT INTO DialogInfoAllowableValue VALUES (700, 0, 2, 10, 'ASAL5', 0);
INSERT INTO DialogInfoAllowableValue VALUES (700, 0, 2, 11, 'ASM1', 0);
INSERT INTO DialogInfoAllowableValue VALUES (700, 0, 2, 12, 'ASM2d', 0);
INSERT INTO DialogInfoAllowableValue VALUES (700, 0, 2, 13, 'ASM2w', 0);
INSERT INTO DialogInfoAllowableValue VALUES (700, 0, 2, 14, 'ASM3', 0);
INSERT INTO DialogInfoAllowableValue VALUES (700, 0, 2, 15, 'AOX', 0);
INSERT INTO DialogInfoAllowableValue VALUES (700, 0, 2, 16, 'Industrial (metal adsorption)', 0);
INSERT INTO DialogInfoAllowableValue VALUES (700, 0, 7, 1, 'Flow', 0);
INSERT INTO DialogInfoAllowableValue VALUES (700, 0, 7, 2, 'Ratio to feed flow', 0);
INSERT INTO DialogInfoAllowableValue VALUES (700, 0, 8, 1, 'No wastage data', 0);
INSERT INTO DialogInfoAllowableValue VALUES (700, 0, 8, 2, 'Flow, pump run time and interval', 0);
INSERT INTO DialogInfoAllowableValue VALUES (700, 0, 8, 3, 'MLSS control, method 2', 0);
INSERT INTO DialogInfoAllowableValue VALUES (700, 0, 8, 4, 'MLSS control, method 3', 0);
INSERT INTO DialogInfoAllowableValue VALUES (700, 0, 8, 5, 'MLSS control, method 4', 0);
