-- Wet well: the initial state (owner 1300, dialog 20): the pumps, volume, temperature, the 23
-- components in record order, then the 21 further components of model 2.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1300, 20, 1, 'COMBOBOX', 'Pump 1', 10, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1300, 20, 2, 'COMBOBOX', 'Pump 2', 10, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1300, 20, 3, 'EDITBOX_REAL', 'Volume (m³)', 10, 0, 2, -1, 0, 10000000);
INSERT INTO DialogInfo VALUES (1300, 20, 4, 'EDITBOX_REAL', 'Temperature (°C)', 10, 0, 1, -1, 0, 50);
INSERT INTO DialogInfo VALUES (1300, 20, 5, 'EDITBOX_REAL', 'BOD of VFA (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 6, 'EDITBOX_REAL', 'Soluble BOD (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 7, 'EDITBOX_REAL', 'Soluble inert COD (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 8, 'EDITBOX_REAL', 'Ammonia (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 9, 'EDITBOX_REAL', 'Nitrate (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 10, 'EDITBOX_REAL', 'Soluble organic N (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 11, 'EDITBOX_REAL', 'Phosphate (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 12, 'EDITBOX_REAL', 'Dissolved oxygen (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 13, 'EDITBOX_REAL', 'Particulate BOD (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 14, 'EDITBOX_REAL', 'Particulate inert COD (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 15, 'EDITBOX_REAL', 'Volatile solids (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 16, 'EDITBOX_REAL', 'Nonvolatile solids (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 17, 'EDITBOX_REAL', 'Particulate organic N (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 18, 'EDITBOX_REAL', 'Viable heterotrophs (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 19, 'EDITBOX_REAL', 'Nonviable heterotrophs (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 20, 'EDITBOX_REAL', 'Viable autotrophs (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 21, 'EDITBOX_REAL', 'Nonviable autotrophs (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 22, 'EDITBOX_REAL', 'Viable P removers (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 23, 'EDITBOX_REAL', 'Nonviable P removers (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 24, 'EDITBOX_REAL', 'PolyP in viable P removers (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 25, 'EDITBOX_REAL', 'PolyP in nonviable P removers (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 26, 'EDITBOX_REAL', 'PHB in viable P removers (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 27, 'EDITBOX_REAL', 'PHB in nonviable P removers (mg/l)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 28, 'EDITBOX_REAL', 'Component 1 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 29, 'EDITBOX_REAL', 'Component 2 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 30, 'EDITBOX_REAL', 'Component 3 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 31, 'EDITBOX_REAL', 'Component 4 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 32, 'EDITBOX_REAL', 'Component 5 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 33, 'EDITBOX_REAL', 'Component 6 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 34, 'EDITBOX_REAL', 'Component 7 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 35, 'EDITBOX_REAL', 'Component 8 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 36, 'EDITBOX_REAL', 'Component 9 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 37, 'EDITBOX_REAL', 'Component 10 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 38, 'EDITBOX_REAL', 'Component 11 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 39, 'EDITBOX_REAL', 'Component 12 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 40, 'EDITBOX_REAL', 'Component 13 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 41, 'EDITBOX_REAL', 'Component 14 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 42, 'EDITBOX_REAL', 'Component 15 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 43, 'EDITBOX_REAL', 'Component 16 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 44, 'EDITBOX_REAL', 'Component 17 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 45, 'EDITBOX_REAL', 'Component 18 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 46, 'EDITBOX_REAL', 'Component 19 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 47, 'EDITBOX_REAL', 'Component 20 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 20, 48, 'EDITBOX_REAL', 'Component 21 (mg/l)', 10, 0, -1, -1, 0, 100000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (1300, 20, 1, 1, 'Off', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1300, 20, 1, 2, 'On', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1300, 20, 2, 1, 'Off', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1300, 20, 2, 2, 'On', 0);
