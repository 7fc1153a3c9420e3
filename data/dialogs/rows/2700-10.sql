-- Deep shaft: operation schedule (owner 2700, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2700, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2700, 10, 2, 'EDITBOX_REAL', 'Wastage flow (m³/h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2700, 10, 3, 'EDITBOX_REAL', 'Wastage pumps run time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2700, 10, 4, 'EDITBOX_REAL', 'Wastage interval (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2700, 10, 5, 'EDITBOX_REAL', 'Downcomer air (m³/h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2700, 10, 6, 'EDITBOX_REAL', 'Riser air (m³/h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2700, 10, 7, 'EDITBOX_REAL', 'Metal dose (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2700, 10, 8, 'EDITBOX_REAL', 'Metal flow (m³/h)', 10, 0, -1, -1, 0, 100000);
