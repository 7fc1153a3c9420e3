-- Primary tank: name and dimensions (owner 200, dialog 0). The model list is in
-- the order of the module's list positions: 1 to 5 are models 1 to 5, 6 and 7 models 10 and 11, 8 model 6.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (200, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (200, 0, 2, 'COMBOBOX', 'Model', 30, 8, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (200, 0, 3, 'EDITBOX_INTEGER', 'Number of stages', 10, 0, 0, -1, 1, 10);
INSERT INTO DialogInfo VALUES (200, 0, 4, 'EDITBOX_REAL', 'Volume (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (200, 0, 5, 'EDITBOX_REAL', 'Surface area (m²)', 10, 0, -1, -1, 0, 100000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (200, 0, 2, 1, 'BOD', 0);
INSERT INTO DialogInfoAllowableValue VALUES (200, 0, 2, 2, 'COD', 0);
INSERT INTO DialogInfoAllowableValue VALUES (200, 0, 2, 3, 'Settleable fractions', 0);
INSERT INTO DialogInfoAllowableValue VALUES (200, 0, 2, 4, 'Settleable fractions, industrial components', 0);
INSERT INTO DialogInfoAllowableValue VALUES (200, 0, 2, 5, 'Settleable fractions, metals', 0);
INSERT INTO DialogInfoAllowableValue VALUES (200, 0, 2, 6, 'Otterpohl clarifier 1', 0);
INSERT INTO DialogInfoAllowableValue VALUES (200, 0, 2, 7, 'Otterpohl clarifier 2', 0);
INSERT INTO DialogInfoAllowableValue VALUES (200, 0, 2, 8, 'Settleable fractions, chemical dosing', 0);
