-- Anaerobic digester: name, model and volumes (owner 800, dialog 0). The model
-- is the position of its name in item 2's list.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (800, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (800, 0, 2, 'COMBOBOX', 'Model', 30, 4, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (800, 0, 3, 'EDITBOX_REAL', 'Sludge volume (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (800, 0, 4, 'EDITBOX_REAL', 'Gas volume (m³)', 10, 0, -1, -1, 0, 1000000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (800, 0, 2, 1, 'First-order', 0);
INSERT INTO DialogInfoAllowableValue VALUES (800, 0, 2, 2, 'Bacterial groups', 0);
INSERT INTO DialogInfoAllowableValue VALUES (800, 0, 2, 3, 'Bacterial groups, temperature corrected', 0);
INSERT INTO DialogInfoAllowableValue VALUES (800, 0, 2, 4, 'COD loading', 0);
