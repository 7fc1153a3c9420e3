-- SBR tank on IAWQ #1: initial state by stage and layer (owner 1702, dialog 20).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1702, 20, 1, 'EDITBOX_REAL', 'Soluble inert COD, SI (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1702, 20, 2, 'EDITBOX_REAL', 'Readily biodegradable substrate, SS (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1702, 20, 3, 'EDITBOX_REAL', 'Particulate inert COD, XI (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1702, 20, 4, 'EDITBOX_REAL', 'Slowly biodegradable substrate, XS (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1702, 20, 5, 'EDITBOX_REAL', 'Heterotrophic biomass, XBH (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1702, 20, 6, 'EDITBOX_REAL', 'Autotrophic biomass, XBA (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1702, 20, 7, 'EDITBOX_REAL', 'Dissolved oxygen, SO (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1702, 20, 8, 'EDITBOX_REAL', 'Nitrate nitrogen, SNO (mg N/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1702, 20, 9, 'EDITBOX_REAL', 'Ammonia nitrogen, SNH (mg N/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1702, 20, 10, 'EDITBOX_REAL', 'Soluble biodegradable organic N, SND (mg N/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1702, 20, 11, 'EDITBOX_REAL', 'Particulate biodegradable organic N, XND (mg N/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1702, 20, 12, 'EDITBOX_REAL', 'Soluble phosphate, SP (mg P/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1702, 20, 13, 'EDITBOX_REAL', 'Inorganic suspended solids, XII (mg/l)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1702, 20, 14, 'EDITBOX_REAL', 'Temperature (°C)', 10, 0, 3, -1, 0, 100);
INSERT INTO DialogInfo VALUES (1702, 20, 15, 'EDITBOX_REAL', 'Volume (m³)', 10, 0, 3, -1, 0, 1000000);
