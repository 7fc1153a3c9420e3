-- Sand filter: name, model and dimensions (owner 4300, dialog 0). Model m is the m-th label.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (4300, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (4300, 0, 2, 'COMBOBOX', 'Model', 30, 3, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (4300, 0, 3, 'EDITBOX_INTEGER', 'Number of stages', 10, 0, 0, -1, 1, 10);
INSERT INTO DialogInfo VALUES (4300, 0, 4, 'EDITBOX_REAL', 'Volume (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (4300, 0, 5, 'EDITBOX_REAL', 'Surface area (m²)', 10, 0, -1, -1, 0, 100000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (4300, 0, 2, 1, 'Simple', 0);
INSERT INTO DialogInfoAllowableValue VALUES (4300, 0, 2, 2, 'Fouling filter with backwash', 0);
INSERT INTO DialogInfoAllowableValue VALUES (4300, 0, 2, 3, 'Simple, metals', 0);
