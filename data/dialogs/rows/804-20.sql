-- COD-loading digester: initial state (owner 804, dialog 20), in the engine's state order.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (804, 20, 1, 'EDITBOX_REAL', 'Temperature (°C)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (804, 20, 2, 'EDITBOX_REAL', 'Soluble biodegradable COD (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (804, 20, 3, 'EDITBOX_REAL', 'Particulate biodegradable COD (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (804, 20, 4, 'EDITBOX_REAL', 'Volatile fatty acids (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (804, 20, 5, 'EDITBOX_REAL', 'Hydrolysing biomass (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (804, 20, 6, 'EDITBOX_REAL', 'Methanogenic biomass (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (804, 20, 7, 'EDITBOX_REAL', 'Soluble inert COD (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (804, 20, 8, 'EDITBOX_REAL', 'Particulate inert COD (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (804, 20, 9, 'EDITBOX_REAL', 'Ammonia (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (804, 20, 10, 'EDITBOX_REAL', 'Phosphate (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (804, 20, 11, 'EDITBOX_REAL', 'Non-volatile solids (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (804, 20, 12, 'EDITBOX_REAL', 'Volatile solids (mg/l)', 10, 0, -1, -1, 0, 1000000);
