-- Lamella settler: name, model and dimensions (owner 250, dialog 0). The model list
-- is in the order of the model numbers 1 to 5.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (250, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (250, 0, 2, 'COMBOBOX', 'Model', 30, 5, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (250, 0, 3, 'EDITBOX_INTEGER', 'Number of stages', 10, 0, 0, -1, 1, 10);
INSERT INTO DialogInfo VALUES (250, 0, 4, 'EDITBOX_REAL', 'Volume (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (250, 0, 5, 'EDITBOX_REAL', 'Surface area (m²)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (250, 0, 6, 'EDITBOX_REAL', 'Length of plate stack (m)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (250, 0, 7, 'EDITBOX_REAL', 'Area of one plate (m²)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (250, 0, 8, 'EDITBOX_REAL', 'Plate length (m)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (250, 0, 9, 'EDITBOX_REAL', 'Plate submergence (m)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (250, 0, 10, 'EDITBOX_REAL', 'Plate spacing (m)', 10, 0, 3, -1, 0, 10);
INSERT INTO DialogInfo VALUES (250, 0, 11, 'EDITBOX_REAL', 'Plate angle (degrees)', 10, 0, -1, -1, 0, 90);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (250, 0, 2, 1, 'BOD', 0);
INSERT INTO DialogInfoAllowableValue VALUES (250, 0, 2, 2, 'COD', 0);
INSERT INTO DialogInfoAllowableValue VALUES (250, 0, 2, 3, 'Settleable fractions', 0);
INSERT INTO DialogInfoAllowableValue VALUES (250, 0, 2, 4, 'Settleable fractions, industrial components', 0);
INSERT INTO DialogInfoAllowableValue VALUES (250, 0, 2, 5, 'Settleable fractions, metals', 0);
