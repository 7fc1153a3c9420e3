-- Activated sludge: initial stage states of the industrial model (owner 541, dialog 20), in the order
-- of the model's components; the temperature follows them.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (541, 20, 1, 'EDITBOX_REAL', 'Dissolved oxygen, SO (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 2, 'EDITBOX_REAL', 'Soluble inert COD, SI (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 3, 'EDITBOX_REAL', 'Readily biodegradable COD, SS (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 4, 'EDITBOX_REAL', 'Ammonia nitrogen, SNH (mg N/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 5, 'EDITBOX_REAL', 'Dissolved nitrogen gas, SN2 (mg N/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 6, 'EDITBOX_REAL', 'Nitrite nitrogen, SNO2 (mg N/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 7, 'EDITBOX_REAL', 'Nitrate nitrogen, SNO3 (mg N/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 8, 'EDITBOX_REAL', 'Alkalinity, SALK (mmol/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 9, 'EDITBOX_REAL', 'Particulate inert COD, XI (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 10, 'EDITBOX_REAL', 'Slowly biodegradable COD, XS (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 11, 'EDITBOX_REAL', 'Heterotrophic biomass, XH (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 12, 'EDITBOX_REAL', 'Stored polymer, XSTO (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 13, 'EDITBOX_REAL', 'Ammonia oxidisers, XA1 (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 14, 'EDITBOX_REAL', 'Nitrite oxidisers, XA2 (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 15, 'EDITBOX_REAL', 'Suspended solids, XSS (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 16, 'EDITBOX_REAL', 'Soluble iron, SFe (mg Fe/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 17, 'EDITBOX_REAL', 'Iron hydroxide, XFeOH (mg Fe/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 18, 'EDITBOX_REAL', 'Iron phosphate, XFeP (mg Fe/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 19, 'EDITBOX_REAL', 'Phosphate, SPO4 (mg P/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 20, 'EDITBOX_REAL', 'Chloride, industrial compound 4 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 21, 'EDITBOX_REAL', 'Industrial compound 3 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 22, 'EDITBOX_REAL', 'Degradable AOX, industrial compound 1 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 23, 'EDITBOX_REAL', 'Inert AOX, industrial compound 2 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 24, 'EDITBOX_REAL', 'Industrial compound 5 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 25, 'EDITBOX_REAL', 'Industrial compound 6 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 26, 'EDITBOX_REAL', 'Industrial compound 7 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 27, 'EDITBOX_REAL', 'Industrial compound 8 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 28, 'EDITBOX_REAL', 'Industrial compound 9 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 29, 'EDITBOX_REAL', 'Industrial compound 10 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 30, 'EDITBOX_REAL', 'Industrial compound 11 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 31, 'EDITBOX_REAL', 'Industrial compound 12 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 32, 'EDITBOX_REAL', 'Industrial compound 13 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 33, 'EDITBOX_REAL', 'Industrial compound 14 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 34, 'EDITBOX_REAL', 'Volatile fatty acids, stripped, SVFA2 (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 35, 'EDITBOX_REAL', 'Volatile fatty acids, SVFA (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (541, 20, 36, 'EDITBOX_REAL', 'Temperature (°C)', 10, 0, 2, -1, -50, 100);
