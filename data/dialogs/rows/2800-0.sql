-- Aerated filter, upflow and downflow: name and dimensions (owner 2800, dialog 0). The model
-- list in the order of the module's list positions: models 1, 10, 3 and 11.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2800, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2800, 0, 2, 'COMBOBOX', 'Model', 30, 4, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2800, 0, 3, 'EDITBOX_REAL', 'Filter area (m²)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2800, 0, 4, 'EDITBOX_REAL', 'Packed depth (m)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (2800, 0, 5, 'EDITBOX_REAL', 'Depth above the media (m)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (2800, 0, 6, 'EDITBOX_REAL', 'Depth below the media (m)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (2800, 0, 7, 'EDITBOX_INTEGER', 'Stages below the media', 10, 0, 0, -1, 0, 9);
INSERT INTO DialogInfo VALUES (2800, 0, 8, 'EDITBOX_INTEGER', 'Packed stages', 10, 0, 0, -1, 1, 10);
INSERT INTO DialogInfo VALUES (2800, 0, 9, 'EDITBOX_INTEGER', 'Stages above the media', 10, 0, 0, -1, 0, 9);
INSERT INTO DialogInfo VALUES (2800, 0, 10, 'EDITBOX_INTEGER', 'Biofilm layers', 10, 0, 0, -1, 2, 10);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (2800, 0, 2, 1, 'Zem BOD', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2800, 0, 2, 2, 'IAWQ #1', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2800, 0, 2, 3, 'BOD - coll (1)', 0);
INSERT INTO DialogInfoAllowableValue VALUES (2800, 0, 2, 4, 'COD - coll (1)', 0);
