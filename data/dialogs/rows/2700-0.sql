-- Deep shaft: name, model, dimensions and stage counts (owner 2700, dialog 0).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2700, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2700, 0, 2, 'COMBOBOX', 'Model', 30, 8, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2700, 0, 3, 'EDITBOX_REAL', 'Shaft depth (m)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2700, 0, 4, 'EDITBOX_REAL', 'Degasser depth (m)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2700, 0, 5, 'EDITBOX_REAL', 'Downcomer air injection depth (m)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2700, 0, 6, 'EDITBOX_REAL', 'Riser air injection depth (m)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2700, 0, 7, 'EDITBOX_REAL', 'Downcomer cross-section (m²)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2700, 0, 8, 'EDITBOX_REAL', 'Riser cross-section (m²)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2700, 0, 9, 'EDITBOX_REAL', 'Base cross-section (m²)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2700, 0, 10, 'EDITBOX_REAL', 'Degasser 1 cross-section (m²)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2700, 0, 11, 'EDITBOX_REAL', 'Degasser 2 cross-section (m²)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (2700, 0, 12, 'EDITBOX_REAL', 'Downcomer diameter (m)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (2700, 0, 13, 'EDITBOX_REAL', 'Riser diameter (m)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (2700, 0, 14, 'EDITBOX_REAL', 'Base diameter (m)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (2700, 0, 15, 'EDITBOX_REAL', 'Degasser 1 diameter (m)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (2700, 0, 16, 'EDITBOX_REAL', 'Degasser 2 diameter (m)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (2700, 0, 17, 'EDITBOX_INTEGER', 'Stages above downcomer injection', 10, 0, 0, -1, 0, 25);
INSERT INTO DialogInfo VALUES (2700, 0, 18, 'EDITBOX_INTEGER', 'Stages below downcomer injection', 10, 0, 0, -1, 0, 25);
INSERT INTO DialogInfo VALUES (2700, 0, 19, 'EDITBOX_INTEGER', 'Riser stages', 10, 0, 0, -1, 0, 25);
INSERT INTO DialogInfo VALUES (2700, 0, 20, 'EDITBOX_INTEGER', 'Degasser 1 stages', 10, 0, 0, -1, 0, 25);
INSERT INTO DialogInfo VALUES (2700, 0, 21, 'EDITBOX_INTEGER', 'Degasser 2 stages', 10, 0, 0, -1, 0, 25);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (2700, 0, 2, 1, 'Zem BOD', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2700, 0, 2, 2, 'IAWQ #1', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2700, 0, 2, 3, 'IAWQ #2', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2700, 0, 2, 4, 'IAWQ #2A', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2700, 0, 2, 5, 'IAWQ #2B', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2700, 0, 2, 6, 'IAWQ #2C', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2700, 0, 2, 7, 'IAWQ #2D', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2700, 0, 2, 8, 'IAWQ #3', 0);
