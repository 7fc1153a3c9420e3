-- First-order digester: initial state (owner 801, dialog 20), mg/l.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (801, 20, 1, 'EDITBOX_REAL', 'BOD (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (801, 20, 2, 'EDITBOX_REAL', 'Degradable volatile solids (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (801, 20, 3, 'EDITBOX_REAL', 'Non-volatile solids (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (801, 20, 4, 'EDITBOX_REAL', 'Ammonia (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (801, 20, 5, 'EDITBOX_REAL', 'Nitrate (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (801, 20, 6, 'EDITBOX_REAL', 'Phosphate (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (801, 20, 7, 'EDITBOX_REAL', 'Non-degradable volatile solids (mg/l)', 10, 0, -1, -1, 0, 1000000);
