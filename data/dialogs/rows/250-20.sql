-- Lamella settler: initial stage states of models 1 and 2 (owner 250, dialog 20). Item 19 also heads the
-- temperature column of their results.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (250, 20, 1, 'EDITBOX_REAL', 'Soluble BOD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (250, 20, 2, 'EDITBOX_REAL', 'Soluble inert COD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (250, 20, 3, 'EDITBOX_REAL', 'Ammonia (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (250, 20, 4, 'EDITBOX_REAL', 'Nitrate (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (250, 20, 5, 'EDITBOX_REAL', 'Soluble organic N (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (250, 20, 6, 'EDITBOX_REAL', 'Phosphate (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (250, 20, 7, 'EDITBOX_REAL', 'DO (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (250, 20, 8, 'EDITBOX_REAL', 'BOD of VFA (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (250, 20, 9, 'EDITBOX_REAL', 'Settleable particulate BOD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (250, 20, 10, 'EDITBOX_REAL', 'Non-settleable particulate BOD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (250, 20, 11, 'EDITBOX_REAL', 'Settleable particulate inert COD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (250, 20, 12, 'EDITBOX_REAL', 'Non-settleable particulate inert COD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (250, 20, 13, 'EDITBOX_REAL', 'Settleable volatile solids (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (250, 20, 14, 'EDITBOX_REAL', 'Non-settleable volatile solids (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (250, 20, 15, 'EDITBOX_REAL', 'Settleable non-volatile solids (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (250, 20, 16, 'EDITBOX_REAL', 'Non-settleable non-volatile solids (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (250, 20, 17, 'EDITBOX_REAL', 'Settleable particulate organic N (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (250, 20, 18, 'EDITBOX_REAL', 'Non-settleable particulate organic N (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (250, 20, 19, 'EDITBOX_REAL', 'Temperature (°C)', 10, 0, -1, -1, -50, 100);
