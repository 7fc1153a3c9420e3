-- SBR tank on the IAWQ #2 models (6 and 7 show items 1 to 17, then 23 and 24): initial state by stage and layer (owner 1703, dialog 20).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1703, 20, 1, 'EDITBOX_REAL', 'Dissolved oxygen, SO2 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1703, 20, 2, 'EDITBOX_REAL', 'Fermentable substrate, SF (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1703, 20, 3, 'EDITBOX_REAL', 'Fermentation products, SA (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1703, 20, 4, 'EDITBOX_REAL', 'Ammonium, SNH4 (mg N/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1703, 20, 5, 'EDITBOX_REAL', 'Nitrate, SNO3 (mg N/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1703, 20, 6, 'EDITBOX_REAL', 'Phosphate, SPO4 (mg P/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1703, 20, 7, 'EDITBOX_REAL', 'Inert soluble COD, SI (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1703, 20, 8, 'EDITBOX_REAL', 'Inert particulate COD, XI (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1703, 20, 9, 'EDITBOX_REAL', 'Slowly biodegradable substrate, XS (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1703, 20, 10, 'EDITBOX_REAL', 'Heterotrophs, XH (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1703, 20, 11, 'EDITBOX_REAL', 'Phosphorus-accumulating organisms, XPAO (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1703, 20, 12, 'EDITBOX_REAL', 'Stored poly-phosphate, XPP (mg P/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1703, 20, 13, 'EDITBOX_REAL', 'Stored PHA, XPHA (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1703, 20, 14, 'EDITBOX_REAL', 'Autotrophs, XAUT (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1703, 20, 15, 'EDITBOX_REAL', 'Total suspended solids, XTSS (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1703, 20, 16, 'EDITBOX_REAL', 'Metal hydroxide, XMeOH (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1703, 20, 17, 'EDITBOX_REAL', 'Metal phosphate, XMeP (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1703, 20, 18, 'EDITBOX_REAL', 'Particulate organic P outside biomass (mg P/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1703, 20, 19, 'EDITBOX_REAL', 'Soluble organic N (mg N/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1703, 20, 20, 'EDITBOX_REAL', 'Soluble inert organic N (mg N/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1703, 20, 21, 'EDITBOX_REAL', 'Particulate organic N outside biomass (mg N/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1703, 20, 22, 'EDITBOX_REAL', 'Particulate inert organic N (mg N/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1703, 20, 23, 'EDITBOX_REAL', 'Temperature (°C)', 10, 0, 3, -1, 0, 100);
INSERT INTO DialogInfo VALUES (1703, 20, 24, 'EDITBOX_REAL', 'Volume (m³)', 10, 0, 3, -1, 0, 1000000);
