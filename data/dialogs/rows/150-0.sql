-- Blind storm tank: name, model, dimensions and control link (owner 150, dialog 0).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (150, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (150, 0, 2, 'COMBOBOX', 'Model', 30, 3, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (150, 0, 3, 'EDITBOX_REAL', 'Volume (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (150, 0, 4, 'EDITBOX_REAL', 'Area (m²)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (150, 0, 5, 'COMBOBOX_LINK', 'Control link', 30, 0, -1, 0, 0, 0);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (150, 0, 2, 1, 'BOD', 0);
INSERT INTO DialogInfoAllowableValue VALUES (150, 0, 2, 2, 'COD', 0);
INSERT INTO DialogInfoAllowableValue VALUES (150, 0, 2, 3, 'Full determinands', 0);

