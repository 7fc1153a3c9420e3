-- Aerated filter: operation schedule (owner 2800, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2800, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2800, 10, 2, 'EDITBOX_REAL', 'Air flow (m³/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (2800, 10, 3, 'EDITBOX_REAL', 'Oxygen mole fraction', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (2800, 10, 4, 'EDITBOX_REAL', 'Metal dose (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2800, 10, 5, 'EDITBOX_REAL', 'Metal dose flow (m³/h)', 10, 0, -1, -1, 0, 100000);
