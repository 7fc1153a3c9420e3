-- Final settling tank: initial layer states of the SSED and ASAL models (owner 700, dialog 20).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (700, 20, 1, 'EDITBOX_REAL', 'Soluble BOD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (700, 20, 2, 'EDITBOX_REAL', 'Ammonia (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (700, 20, 3, 'EDITBOX_REAL', 'Nitrate (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (700, 20, 4, 'EDITBOX_REAL', 'Soluble phosphate (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (700, 20, 5, 'EDITBOX_REAL', 'DO (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (700, 20, 6, 'EDITBOX_REAL', 'Particulate BOD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (700, 20, 7, 'EDITBOX_REAL', 'Particulate phosphate (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (700, 20, 8, 'EDITBOX_REAL', 'MLSS (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (700, 20, 9, 'EDITBOX_REAL', 'Non-settleable solids (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (700, 20, 10, 'EDITBOX_REAL', 'Viable heterotrophs (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (700, 20, 11, 'EDITBOX_REAL', 'Non-viable heterotrophs (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (700, 20, 12, 'EDITBOX_REAL', 'Viable autotrophs (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (700, 20, 13, 'EDITBOX_REAL', 'Non-viable autotrophs (mg/l)', 10, 0, -1, -1, 0, 100000);
