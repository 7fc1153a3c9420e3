-- Trickling filter on ASM2: initial conditions (owner 320, dialog 20): the 17 bulk-liquid
-- components, the film thickness, then the 17 components of a film layer.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (320, 20, 1, 'EDITBOX_REAL', 'Dissolved oxygen SO2 (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 2, 'EDITBOX_REAL', 'Fermentable substrate SF (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 3, 'EDITBOX_REAL', 'Fermentation products SA (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 4, 'EDITBOX_REAL', 'Ammonium SNH4 (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 5, 'EDITBOX_REAL', 'Nitrate SNO3 (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 6, 'EDITBOX_REAL', 'Phosphate SPO4 (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 7, 'EDITBOX_REAL', 'Inert soluble COD SI (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 8, 'EDITBOX_REAL', 'Inert particulate COD XI (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 9, 'EDITBOX_REAL', 'Slowly biodegradable XS (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 10, 'EDITBOX_REAL', 'Heterotrophs XH (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 11, 'EDITBOX_REAL', 'P-accumulating organisms XPAO (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 12, 'EDITBOX_REAL', 'Polyphosphate XPP (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 13, 'EDITBOX_REAL', 'Stored PHA XPHA (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 14, 'EDITBOX_REAL', 'Autotrophs XAUT (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 15, 'EDITBOX_REAL', 'Suspended solids XTSS (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 16, 'EDITBOX_REAL', 'Metal hydroxides XMeOH (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 17, 'EDITBOX_REAL', 'Metal phosphates XMeP (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 18, 'EDITBOX_REAL', 'Biofilm thickness (µm)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 19, 'EDITBOX_REAL', 'Dissolved oxygen SO2 (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 20, 'EDITBOX_REAL', 'Fermentable substrate SF (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 21, 'EDITBOX_REAL', 'Fermentation products SA (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 22, 'EDITBOX_REAL', 'Ammonium SNH4 (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 23, 'EDITBOX_REAL', 'Nitrate SNO3 (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 24, 'EDITBOX_REAL', 'Phosphate SPO4 (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 25, 'EDITBOX_REAL', 'Inert soluble COD SI (mg/l)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 26, 'EDITBOX_REAL', 'Inert particulate COD XI (vol fn)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 27, 'EDITBOX_REAL', 'Slowly biodegradable XS (vol fn)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 28, 'EDITBOX_REAL', 'Heterotrophs XH (vol fn)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 29, 'EDITBOX_REAL', 'P-accumulating organisms XPAO (vol fn)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 30, 'EDITBOX_REAL', 'Polyphosphate XPP (vol fn)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 31, 'EDITBOX_REAL', 'Stored PHA XPHA (vol fn)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 32, 'EDITBOX_REAL', 'Autotrophs XAUT (vol fn)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 33, 'EDITBOX_REAL', 'Suspended solids XTSS (vol fn)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 34, 'EDITBOX_REAL', 'Metal hydroxides XMeOH (vol fn)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (320, 20, 35, 'EDITBOX_REAL', 'Metal phosphates XMeP (vol fn)', 10, 0, -1, 0, 0, 0);
