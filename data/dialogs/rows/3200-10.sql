-- Submerged biological contactor: operation schedule (owner 3200, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (3200, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (3200, 10, 2, 'EDITBOX_REAL', 'Rotational speed (rpm)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (3200, 10, 3, 'EDITBOX_REAL', 'Direct KLa (1/h)', 10, 0, -1, -1, 0, 10000);
INSERT INTO DialogInfo VALUES (3200, 10, 4, 'EDITBOX_REAL', 'Metal dose (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (3200, 10, 5, 'EDITBOX_REAL', 'Metal dose flow (m³/h)', 10, 0, -1, -1, 0, 100000);
