-- Chemically assisted sedimentation tank: name, model, layers and sizes (owner 2400, dialog 0).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2400, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2400, 0, 2, 'COMBOBOX', 'Model', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2400, 0, 3, 'EDITBOX_INTEGER', 'Number of layers', 10, 0, 0, -1, 1, 20);
INSERT INTO DialogInfo VALUES (2400, 0, 4, 'EDITBOX_REAL', 'Plan area (m2)', 10, 0, 2, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (2400, 0, 5, 'EDITBOX_REAL', 'Depth (m)', 10, 0, 2, -1, 0, 100);
INSERT INTO DialogInfo VALUES (2400, 0, 6, 'EDITBOX_REAL', 'Sludge take-off height (m)', 10, 0, 2, -1, 0, 100);

INSERT INTO DialogInfoAllowableValue VALUES (2400, 0, 2, 1, 'Standard', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2400, 0, 2, 2, 'Industrial determinands', 0);
