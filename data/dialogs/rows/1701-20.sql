-- SBR tank on the own BOD model: initial state by stage and layer (owner 1701, dialog 20).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1701, 20, 1, 'EDITBOX_REAL', 'Soluble BOD (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1701, 20, 2, 'EDITBOX_REAL', 'Particulate BOD (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1701, 20, 3, 'EDITBOX_REAL', 'Ammonia (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1701, 20, 4, 'EDITBOX_REAL', 'Nitrate (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1701, 20, 5, 'EDITBOX_REAL', 'Phosphate (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1701, 20, 6, 'EDITBOX_REAL', 'Dissolved oxygen (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1701, 20, 7, 'EDITBOX_REAL', 'MLSS (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1701, 20, 8, 'EDITBOX_REAL', 'Viable autotrophs (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1701, 20, 9, 'EDITBOX_REAL', 'Non-viable autotrophs (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1701, 20, 10, 'EDITBOX_REAL', 'Viable heterotrophs (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1701, 20, 11, 'EDITBOX_REAL', 'Non-viable heterotrophs (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1701, 20, 12, 'EDITBOX_REAL', 'Temperature (°C)', 10, 0, 3, -1, 0, 100);
INSERT INTO DialogInfo VALUES (1701, 20, 13, 'EDITBOX_REAL', 'Volume (m³)', 10, 0, 3, -1, 0, 1000000);
