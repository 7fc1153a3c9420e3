-- Deep shaft: initial stage states of model 3 (owner 2703, dialog 20).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2703, 20, 1, 'EDITBOX_REAL', 'BOD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2703, 20, 2, 'EDITBOX_REAL', 'Particulate BOD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2703, 20, 3, 'EDITBOX_REAL', 'NH3 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2703, 20, 4, 'EDITBOX_REAL', 'NO3 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2703, 20, 5, 'EDITBOX_REAL', 'DO (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2703, 20, 6, 'EDITBOX_REAL', 'PO4 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2703, 20, 7, 'EDITBOX_REAL', 'MLSS (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2703, 20, 8, 'EDITBOX_REAL', 'Viable autotrophs (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2703, 20, 9, 'EDITBOX_REAL', 'Non-viable autotrophs (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2703, 20, 10, 'EDITBOX_REAL', 'Viable heterotrophs (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2703, 20, 11, 'EDITBOX_REAL', 'Non-viable heterotrophs (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2703, 20, 12, 'EDITBOX_REAL', 'Temperature (°C)', 10, 0, -1, -1, -1000, 100000);
