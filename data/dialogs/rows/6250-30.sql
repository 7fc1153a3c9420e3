-- In-tank pump: the rheology of the pumped stream (owner 6250, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (6250, 30, 1, 'COMBOBOX', 'Rheological model', 30, 6, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (6250, 30, 2, 'EDITBOX_REAL', 'Friction factor multiplier (water)', 10, 0, 3, -1, 0, 100);
INSERT INTO DialogInfo VALUES (6250, 30, 3, 'EDITBOX_REAL', 'Friction factor multiplier (sludge)', 10, 0, 3, -1, 0, 100);
INSERT INTO DialogInfo VALUES (6250, 30, 4, 'EDITBOX_REAL', 'a0', 10, 0, 4, -1, -1000000000000.0, 1000000000000.0);
INSERT INTO DialogInfo VALUES (6250, 30, 5, 'EDITBOX_REAL', 'b0', 10, 0, 4, -1, -1000000000000.0, 1000000000000.0);
INSERT INTO DialogInfo VALUES (6250, 30, 6, 'EDITBOX_REAL', 'a1', 10, 0, 4, -1, -1000000000000.0, 1000000000000.0);
INSERT INTO DialogInfo VALUES (6250, 30, 7, 'EDITBOX_REAL', 'b1', 10, 0, 4, -1, -1000000000000.0, 1000000000000.0);
INSERT INTO DialogInfo VALUES (6250, 30, 8, 'EDITBOX_REAL', 'a2', 10, 0, 4, -1, -1000000000000.0, 1000000000000.0);
INSERT INTO DialogInfo VALUES (6250, 30, 9, 'EDITBOX_REAL', 'b2', 10, 0, 4, -1, -1000000000000.0, 1000000000000.0);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (6250, 30, 1, 1, 'Water, friction factor scaled', 0);
INSERT INTO DialogInfoAllowableValue VALUES (6250, 30, 1, 2, 'Water', 0);
INSERT INTO DialogInfoAllowableValue VALUES (6250, 30, 1, 3, 'Sludge correlation 1', 0);
INSERT INTO DialogInfoAllowableValue VALUES (6250, 30, 1, 4, 'Sludge correlation 2', 0);
INSERT INTO DialogInfoAllowableValue VALUES (6250, 30, 1, 5, 'Sludge correlation 3', 0);
INSERT INTO DialogInfoAllowableValue VALUES (6250, 30, 1, 6, 'User correlation', 0);
