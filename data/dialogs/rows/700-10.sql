-- Final settling tank: operation schedule (owner 700, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (700, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (700, 10, 2, 'EDITBOX_REAL', 'Return sludge flow (m³/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (700, 10, 3, 'EDITBOX_REAL', 'Return sludge ratio', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (700, 10, 4, 'EDITBOX_REAL', 'Wastage flow (m³/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (700, 10, 5, 'EDITBOX_REAL', 'Wastage pump run time (h)', 10, 0, -1, -1, 0, 10000);
INSERT INTO DialogInfo VALUES (700, 10, 6, 'EDITBOX_REAL', 'Wastage interval (h)', 10, 0, -1, -1, 0, 10000);
INSERT INTO DialogInfo VALUES (700, 10, 7, 'EDITBOX_REAL', 'MLSS set point (mg/l)', 10, 0, -1, -1, 0, 100000);
