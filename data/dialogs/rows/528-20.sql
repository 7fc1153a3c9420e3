-- Activated sludge: initial stage states of the second IWA model with metal adsorption (owner 528, dialog 20), in the order
-- of the model's components; the temperature follows them.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (528, 20, 1, 'EDITBOX_REAL', 'Dissolved oxygen, SO2 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 2, 'EDITBOX_REAL', 'Fermentable substrate, SF (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 3, 'EDITBOX_REAL', 'Fermentation products, SA (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 4, 'EDITBOX_REAL', 'Ammonium, SNH4 (mg N/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 5, 'EDITBOX_REAL', 'Nitrate, SNO3 (mg N/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 6, 'EDITBOX_REAL', 'Phosphate, SPO4 (mg P/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 7, 'EDITBOX_REAL', 'Inert soluble COD, SI (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 8, 'EDITBOX_REAL', 'Inert particulate COD, XI (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 9, 'EDITBOX_REAL', 'Slowly biodegradable substrate, XS (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 10, 'EDITBOX_REAL', 'Heterotrophs, XH (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 11, 'EDITBOX_REAL', 'Phosphorus-accumulating organisms, XPAO (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 12, 'EDITBOX_REAL', 'Stored poly-phosphate, XPP (mg P/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 13, 'EDITBOX_REAL', 'Stored PHA, XPHA (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 14, 'EDITBOX_REAL', 'Autotrophs, XAUT (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 15, 'EDITBOX_REAL', 'Total suspended solids, XTSS (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 16, 'EDITBOX_REAL', 'Metal hydroxide, XMeOH (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 17, 'EDITBOX_REAL', 'Metal phosphate, XMeP (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 18, 'EDITBOX_REAL', 'Dissolved metal 1 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 19, 'EDITBOX_REAL', 'Sorbed metal 1 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 20, 'EDITBOX_REAL', 'Third form of metal 1 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 21, 'EDITBOX_REAL', 'Dissolved metal 2 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 22, 'EDITBOX_REAL', 'Sorbed metal 2 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 23, 'EDITBOX_REAL', 'Third form of metal 2 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 24, 'EDITBOX_REAL', 'Dissolved metal 3 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 25, 'EDITBOX_REAL', 'Sorbed metal 3 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 26, 'EDITBOX_REAL', 'Third form of metal 3 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 27, 'EDITBOX_REAL', 'Dissolved metal 4 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 28, 'EDITBOX_REAL', 'Sorbed metal 4 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 29, 'EDITBOX_REAL', 'Third form of metal 4 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 30, 'EDITBOX_REAL', 'Industrial compound 13 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 31, 'EDITBOX_REAL', 'Industrial compound 14 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 32, 'EDITBOX_REAL', 'Industrial compound 15 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 33, 'EDITBOX_REAL', 'Industrial compound 16 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 34, 'EDITBOX_REAL', 'Industrial compound 17 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 35, 'EDITBOX_REAL', 'Industrial compound 18 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 36, 'EDITBOX_REAL', 'Industrial compound 19 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 37, 'EDITBOX_REAL', 'Industrial compound 20 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (528, 20, 38, 'EDITBOX_REAL', 'Temperature (°C)', 10, 0, 2, -1, -50, 100);
