-- Trickling filter on the own kinetics: initial conditions (owner 302, dialog 20): the bulk
-- liquid, the film thickness, then the components of a film layer.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (302, 20, 1, 'EDITBOX_REAL', 'Soluble BOD (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (302, 20, 2, 'EDITBOX_REAL', 'Ammonia (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (302, 20, 3, 'EDITBOX_REAL', 'Nitrate (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (302, 20, 4, 'EDITBOX_REAL', 'Dissolved oxygen (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (302, 20, 5, 'EDITBOX_REAL', 'Phosphate (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (302, 20, 6, 'EDITBOX_REAL', 'Viable heterotrophs (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (302, 20, 7, 'EDITBOX_REAL', 'Non-viable heterotrophs (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (302, 20, 8, 'EDITBOX_REAL', 'Viable autotrophs (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (302, 20, 9, 'EDITBOX_REAL', 'Non-viable autotrophs (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (302, 20, 10, 'EDITBOX_REAL', 'Organic volatile solids (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (302, 20, 11, 'EDITBOX_REAL', 'Inert volatile solids (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (302, 20, 12, 'EDITBOX_REAL', 'Non-volatile solids (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (302, 20, 13, 'EDITBOX_REAL', 'Biofilm thickness (µm)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (302, 20, 14, 'EDITBOX_REAL', 'Soluble BOD (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (302, 20, 15, 'EDITBOX_REAL', 'Ammonia (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (302, 20, 16, 'EDITBOX_REAL', 'Nitrate (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (302, 20, 17, 'EDITBOX_REAL', 'Dissolved oxygen (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (302, 20, 18, 'EDITBOX_REAL', 'Phosphate (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (302, 20, 19, 'EDITBOX_REAL', 'Viable heterotrophs (fraction)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (302, 20, 20, 'EDITBOX_REAL', 'Non-viable heterotrophs (fraction)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (302, 20, 21, 'EDITBOX_REAL', 'Viable autotrophs (fraction)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (302, 20, 22, 'EDITBOX_REAL', 'Non-viable autotrophs (fraction)', 10, 0, -1, 0, 0, 0);
