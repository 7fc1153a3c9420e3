-- Trickling filter: name and dimensions (owner 300, dialog 0). The model list in the order
-- of the module's list positions: models 1, 2, 3, 4, 5 and 20.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (300, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 0, 2, 'COMBOBOX', 'Model', 30, 6, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 0, 3, 'EDITBOX_INTEGER', 'Number of stages', 10, 0, 0, -1, 1, 10);
INSERT INTO DialogInfo VALUES (300, 0, 4, 'EDITBOX_INTEGER', 'Number of layers', 10, 0, 0, -1, 1, 10);
INSERT INTO DialogInfo VALUES (300, 0, 5, 'EDITBOX_REAL', 'Depth (m)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (300, 0, 6, 'EDITBOX_REAL', 'Area (m²)', 10, 0, -1, -1, 0, 1000000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (300, 0, 2, 1, 'Simple filter', 0);
INSERT INTO DialogInfoAllowableValue VALUES (300, 0, 2, 2, 'Film, own kinetics', 0);
INSERT INTO DialogInfoAllowableValue VALUES (300, 0, 2, 3, 'Film, ASM1', 0);
INSERT INTO DialogInfoAllowableValue VALUES (300, 0, 2, 4, 'Film 2, own kinetics', 0);
INSERT INTO DialogInfoAllowableValue VALUES (300, 0, 2, 5, 'Film 2, ASM1', 0);
INSERT INTO DialogInfoAllowableValue VALUES (300, 0, 2, 6, 'Film 2, ASM2', 0);
