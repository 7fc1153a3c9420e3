-- Trickling filter, simple model: initial stage states (owner 300, dialog 20).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (300, 20, 1, 'EDITBOX_REAL', 'Soluble BOD (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 20, 2, 'EDITBOX_REAL', 'Dissolved oxygen (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 20, 3, 'EDITBOX_REAL', 'Feed solids (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 20, 4, 'EDITBOX_REAL', 'Biomass solids (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 20, 5, 'EDITBOX_REAL', 'Inert solids (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 20, 6, 'EDITBOX_REAL', 'Ammonia (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 20, 7, 'EDITBOX_REAL', 'Nitrate (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 20, 8, 'EDITBOX_REAL', 'Heterotrophs (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (300, 20, 9, 'EDITBOX_REAL', 'Autotrophs (mg/l)', 10, 0, -1, 0, 0, 0);
