-- Blind storm tank: initial state of models 1 and 2 (owner 150, dialog 20).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (150, 20, 1, 'EDITBOX_REAL', 'Soluble BOD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (150, 20, 2, 'EDITBOX_REAL', 'Soluble COD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (150, 20, 3, 'EDITBOX_REAL', 'Ammonia (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (150, 20, 4, 'EDITBOX_REAL', 'Nitrate (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (150, 20, 5, 'EDITBOX_REAL', 'Soluble Organic N (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (150, 20, 6, 'EDITBOX_REAL', 'Phosphate (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (150, 20, 7, 'EDITBOX_REAL', 'DO (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (150, 20, 8, 'EDITBOX_REAL', 'BOD of VFA (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (150, 20, 9, 'EDITBOX_REAL', 'Settl particulate BOD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (150, 20, 10, 'EDITBOX_REAL', 'Non-settl. particulate BOD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (150, 20, 11, 'EDITBOX_REAL', 'Settl particulate inert COD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (150, 20, 12, 'EDITBOX_REAL', 'Non-settl. particulate inert COD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (150, 20, 13, 'EDITBOX_REAL', 'Settl. volatile solids (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (150, 20, 14, 'EDITBOX_REAL', 'Non-settl. volatile solids (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (150, 20, 15, 'EDITBOX_REAL', 'Settl. non-volatile solids (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (150, 20, 16, 'EDITBOX_REAL', 'Non-settl. non-volatile solids (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (150, 20, 17, 'EDITBOX_REAL', 'Settl. partic. organic N (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (150, 20, 18, 'EDITBOX_REAL', 'Non-settl. partic. organic N (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (150, 20, 19, 'EDITBOX_REAL', 'Sludge particulate BOD (kg)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (150, 20, 20, 'EDITBOX_REAL', 'Sludge particulate inert COD (kg)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (150, 20, 21, 'EDITBOX_REAL', 'Sludge volatile solids (kg)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (150, 20, 22, 'EDITBOX_REAL', 'Sludge non-volatile solids (kg)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (150, 20, 23, 'EDITBOX_REAL', 'Sludge partic. organic N (kg)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (150, 20, 24, 'EDITBOX_REAL', 'Volume in tank (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (150, 20, 25, 'EDITBOX_REAL', 'Temperature (°C)', 10, 0, -1, -1, -10, 60);
INSERT INTO DialogInfo VALUES (150, 20, 26, 'EDITBOX_REAL', 'Hydraulic age (h)', 10, 0, -1, -1, 0, 100000);
