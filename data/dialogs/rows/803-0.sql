-- Temperature-corrected digester: name and volumes (owner 803, dialog 0; the front's dialog is used).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (803, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (803, 0, 2, 'EDITBOX_REAL', 'Sludge volume (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (803, 0, 3, 'EDITBOX_REAL', 'Gas volume (m³)', 10, 0, -1, -1, 0, 1000000);
