-- Submerged biological contactor: name and dimensions (owner 3200, dialog 0). The model list in the order
-- of the module's list positions: models 1, 10, 3 and 11.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (3200, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (3200, 0, 2, 'COMBOBOX', 'Model', 30, 4, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (3200, 0, 3, 'EDITBOX_INTEGER', 'Number of stages', 10, 0, 0, -1, 1, 10);
INSERT INTO DialogInfo VALUES (3200, 0, 4, 'EDITBOX_REAL', 'Disc diameter (m)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (3200, 0, 5, 'EDITBOX_REAL', 'Disc area per stage (m²)', 10, 0, -1, -1, 0, 10000000);
INSERT INTO DialogInfo VALUES (3200, 0, 6, 'EDITBOX_REAL', 'Submergence (% of diameter)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (3200, 0, 7, 'EDITBOX_REAL', 'Trough volume per stage (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (3200, 0, 8, 'EDITBOX_REAL', 'Trough surface area per stage (m²)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (3200, 0, 9, 'EDITBOX_INTEGER', 'Discs per stage', 10, 0, 0, -1, 1, 10000);
INSERT INTO DialogInfo VALUES (3200, 0, 10, 'EDITBOX_INTEGER', 'Sectors per disc', 10, 0, 0, -1, 2, 10);
INSERT INTO DialogInfo VALUES (3200, 0, 11, 'EDITBOX_INTEGER', 'Biofilm layers', 10, 0, 0, -1, 2, 10);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (3200, 0, 2, 1, 'Zem BOD', 0);
INSERT INTO DialogInfoAllowableValue VALUES (3200, 0, 2, 2, 'IAWQ #1', 0);
INSERT INTO DialogInfoAllowableValue VALUES (3200, 0, 2, 3, 'BOD - coll (1)', 0);
INSERT INTO DialogInfoAllowableValue VALUES (3200, 0, 2, 4, 'COD - coll (1)', 0);
