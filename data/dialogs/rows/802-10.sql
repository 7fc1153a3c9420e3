-- Bacterial-group digester: operation grid (owner 802, dialog 10): the time, then the ions.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (802, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (802, 10, 2, 'EDITBOX_REAL', 'Sodium (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (802, 10, 3, 'EDITBOX_REAL', 'Calcium (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (802, 10, 4, 'EDITBOX_REAL', 'Chloride (mg/l)', 10, 0, -1, -1, 0, 100000);
