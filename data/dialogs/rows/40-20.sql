-- Off-line tank: initial state (owner 40, dialog 20).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (40, 20, 1, 'EDITBOX_REAL', 'Soluble BOD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (40, 20, 2, 'EDITBOX_REAL', 'Ammonia (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (40, 20, 3, 'EDITBOX_REAL', 'Nitrate (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (40, 20, 4, 'EDITBOX_REAL', 'Phosphate (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (40, 20, 5, 'EDITBOX_REAL', 'DO (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (40, 20, 6, 'EDITBOX_REAL', 'Settl particulate BOD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (40, 20, 7, 'EDITBOX_REAL', 'Non-settl. particulate BOD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (40, 20, 8, 'EDITBOX_REAL', 'Settl. volatile solids (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (40, 20, 9, 'EDITBOX_REAL', 'Non-settl. volatile solids (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (40, 20, 10, 'EDITBOX_REAL', 'Settl. non-volatile solids (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (40, 20, 11, 'EDITBOX_REAL', 'Non-settl. non-volatile solids (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (40, 20, 12, 'EDITBOX_REAL', 'Sludge particulate BOD (kg)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (40, 20, 13, 'EDITBOX_REAL', 'Sludge volatile solids (kg)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (40, 20, 14, 'EDITBOX_REAL', 'Sludge non-volatile solids (kg)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (40, 20, 15, 'EDITBOX_REAL', 'Volume in tank (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (40, 20, 16, 'EDITBOX_REAL', 'Temperature (°C)', 10, 0, -1, -1, -10, 60);
INSERT INTO DialogInfo VALUES (40, 20, 17, 'EDITBOX_REAL', 'Hydraulic age (h)', 10, 0, -1, -1, 0, 100000);
