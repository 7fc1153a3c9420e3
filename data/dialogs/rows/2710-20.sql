-- Deep shaft: initial stage states of model 10 (owner 2710, dialog 20).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2710, 20, 1, 'EDITBOX_REAL', 'Soluble inert COD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2710, 20, 2, 'EDITBOX_REAL', 'Readily biodegradable COD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2710, 20, 3, 'EDITBOX_REAL', 'Particulate inert COD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2710, 20, 4, 'EDITBOX_REAL', 'Slowly biodegradable COD (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2710, 20, 5, 'EDITBOX_REAL', 'Heterotrophic biomass (mg COD/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2710, 20, 6, 'EDITBOX_REAL', 'Autotrophic biomass (mg COD/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2710, 20, 7, 'EDITBOX_REAL', 'DO (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2710, 20, 8, 'EDITBOX_REAL', 'Nitrate (mg N/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2710, 20, 9, 'EDITBOX_REAL', 'Ammonia (mg N/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2710, 20, 10, 'EDITBOX_REAL', 'Soluble organic N (mg N/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2710, 20, 11, 'EDITBOX_REAL', 'Particulate organic N (mg N/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2710, 20, 12, 'EDITBOX_REAL', 'Alkalinity (mmol/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2710, 20, 13, 'EDITBOX_REAL', 'Inorganic solids (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2710, 20, 14, 'EDITBOX_REAL', 'Temperature (°C)', 10, 0, -1, -1, -1000, 100000);
