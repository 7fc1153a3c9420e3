-- Deep shaft: initial stage states of model 20 and the ASM2 family (owner 2720, dialog 20).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2720, 20, 1, 'EDITBOX_REAL', 'DO (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2720, 20, 2, 'EDITBOX_REAL', 'Fermentable COD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2720, 20, 3, 'EDITBOX_REAL', 'Fermentation products (mg COD/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2720, 20, 4, 'EDITBOX_REAL', 'Ammonia (mg N/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2720, 20, 5, 'EDITBOX_REAL', 'Nitrate (mg N/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2720, 20, 6, 'EDITBOX_REAL', 'Phosphate (mg P/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2720, 20, 7, 'EDITBOX_REAL', 'Soluble inert COD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2720, 20, 8, 'EDITBOX_REAL', 'Alkalinity (mmol/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2720, 20, 9, 'EDITBOX_REAL', 'Dinitrogen (mg N/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2720, 20, 10, 'EDITBOX_REAL', 'Particulate inert COD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2720, 20, 11, 'EDITBOX_REAL', 'Slowly biodegradable COD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2720, 20, 12, 'EDITBOX_REAL', 'Heterotrophic biomass (mg COD/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2720, 20, 13, 'EDITBOX_REAL', 'Phosphorus-accumulating biomass (mg COD/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2720, 20, 14, 'EDITBOX_REAL', 'Polyphosphate (mg P/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2720, 20, 15, 'EDITBOX_REAL', 'Suspended solids (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2720, 20, 16, 'EDITBOX_REAL', 'Stored PHA (mg COD/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2720, 20, 17, 'EDITBOX_REAL', 'Autotrophic biomass (mg COD/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2720, 20, 18, 'EDITBOX_REAL', 'Metal hydroxides (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2720, 20, 19, 'EDITBOX_REAL', 'Metal phosphates (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2720, 20, 20, 'EDITBOX_REAL', 'Soluble organic N (mg N/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2720, 20, 21, 'EDITBOX_REAL', 'Particulate organic N (mg N/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2720, 20, 22, 'EDITBOX_REAL', 'Soluble organic P (mg P/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2720, 20, 23, 'EDITBOX_REAL', 'Temperature (°C)', 10, 0, -1, -1, -1000, 100000);
