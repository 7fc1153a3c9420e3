-- Temperature-corrected digester: initial state (owner 803, dialog 20): the 19 states and the temperature.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (803, 20, 1, 'EDITBOX_REAL', 'Carbohydrate (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (803, 20, 2, 'EDITBOX_REAL', 'Glucose (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (803, 20, 3, 'EDITBOX_REAL', 'Acetate (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (803, 20, 4, 'EDITBOX_REAL', 'Propionate (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (803, 20, 5, 'EDITBOX_REAL', 'Butyrate (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (803, 20, 6, 'EDITBOX_REAL', 'Glucose fermenters (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (803, 20, 7, 'EDITBOX_REAL', 'Acetate fermenters (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (803, 20, 8, 'EDITBOX_REAL', 'Propionate fermenters (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (803, 20, 9, 'EDITBOX_REAL', 'Butyrate fermenters (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (803, 20, 10, 'EDITBOX_REAL', 'Hydrogen fermenters (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (803, 20, 11, 'EDITBOX_REAL', 'Methane (%)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (803, 20, 12, 'EDITBOX_REAL', 'Hydrogen (ppm)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (803, 20, 13, 'EDITBOX_REAL', 'Carbon dioxide (%)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (803, 20, 14, 'EDITBOX_REAL', 'Nitrogen (%)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (803, 20, 15, 'EDITBOX_REAL', 'Non-volatile solids (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (803, 20, 16, 'EDITBOX_REAL', 'Phosphate (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (803, 20, 17, 'EDITBOX_REAL', 'Ammonia (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (803, 20, 18, 'EDITBOX_REAL', 'Nitrate (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (803, 20, 19, 'EDITBOX_REAL', 'Non-degradable volatile solids (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (803, 20, 20, 'EDITBOX_REAL', 'Temperature (°C)', 10, 0, -1, -1, 0, 1000000);
