-- CSBR tank on IAWQ #3: initial state by stage and layer (owner 2020, dialog 20).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2020, 20, 1, 'EDITBOX_REAL', 'Dissolved oxygen, SO2 (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2020, 20, 2, 'EDITBOX_REAL', 'Soluble inert COD, SI (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2020, 20, 3, 'EDITBOX_REAL', 'Readily biodegradable substrate, SS (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2020, 20, 4, 'EDITBOX_REAL', 'Ammonium nitrogen, SNH4 (mg N/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2020, 20, 5, 'EDITBOX_REAL', 'Dissolved nitrogen gas, SN2 (mg N/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2020, 20, 6, 'EDITBOX_REAL', 'Nitrate and nitrite nitrogen, SNOX (mg N/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2020, 20, 7, 'EDITBOX_REAL', 'Alkalinity, SALK (mmol/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2020, 20, 8, 'EDITBOX_REAL', 'Particulate inert COD, XI (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2020, 20, 9, 'EDITBOX_REAL', 'Slowly biodegradable substrate, XS (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2020, 20, 10, 'EDITBOX_REAL', 'Heterotrophic biomass, XH (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2020, 20, 11, 'EDITBOX_REAL', 'Storage products, XSTO (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2020, 20, 12, 'EDITBOX_REAL', 'Autotrophic biomass, XA (mg COD/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2020, 20, 13, 'EDITBOX_REAL', 'Suspended solids, XSS (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2020, 20, 14, 'EDITBOX_REAL', 'Soluble phosphate, SP (mg P/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2020, 20, 15, 'EDITBOX_REAL', 'Temperature (°C)', 10, 0, 3, -1, 0, 100);
INSERT INTO DialogInfo VALUES (2020, 20, 16, 'EDITBOX_REAL', 'Volume (m³)', 10, 0, 3, -1, 0, 1000000);
