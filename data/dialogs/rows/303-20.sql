-- Trickling filter on ASM1: initial conditions (owner 303, dialog 20): the bulk liquid, the
-- film thickness, then the components of a film layer.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (303, 20, 1, 'EDITBOX_REAL', 'Soluble inert COD SI (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 2, 'EDITBOX_REAL', 'Readily biodegradable COD SS (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 3, 'EDITBOX_REAL', 'Dissolved oxygen SO (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 4, 'EDITBOX_REAL', 'Nitrate SNO (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 5, 'EDITBOX_REAL', 'Ammonia SNH (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 6, 'EDITBOX_REAL', 'Soluble organic N SND (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 7, 'EDITBOX_REAL', 'Phosphate (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 8, 'EDITBOX_REAL', 'Slowly biodegradable COD XS (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 9, 'EDITBOX_REAL', 'Particulate organic N XND (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 10, 'EDITBOX_REAL', 'Particulate inert COD XI (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 11, 'EDITBOX_REAL', 'Autotrophs XBA (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 12, 'EDITBOX_REAL', 'Heterotrophs XBH (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 13, 'EDITBOX_REAL', 'Non-volatile solids (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 14, 'EDITBOX_REAL', 'Biofilm thickness (µm)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 15, 'EDITBOX_REAL', 'Soluble inert COD SI (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 16, 'EDITBOX_REAL', 'Readily biodegradable COD SS (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 17, 'EDITBOX_REAL', 'Dissolved oxygen SO (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 18, 'EDITBOX_REAL', 'Nitrate SNO (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 19, 'EDITBOX_REAL', 'Ammonia SNH (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 20, 'EDITBOX_REAL', 'Soluble organic N SND (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 21, 'EDITBOX_REAL', 'Phosphate (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 22, 'EDITBOX_REAL', 'Slowly biodegradable COD XS (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 23, 'EDITBOX_REAL', 'Particulate organic N XND (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 24, 'EDITBOX_REAL', 'Particulate inert COD XI (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 25, 'EDITBOX_REAL', 'Autotrophs XBA (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 26, 'EDITBOX_REAL', 'Heterotrophs XBH (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (303, 20, 27, 'EDITBOX_REAL', 'Non-volatile solids (mg/l)', 10, 0, -1, 0, 0, 0);
