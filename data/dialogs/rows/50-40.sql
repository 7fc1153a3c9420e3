-- Catchment area: process calibration, the store's attenuation and the surface (owner 50, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (50, 40, 1, 'EDITBOX_REAL', 'Attenuation coefficient A', 10, 0, 4, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (50, 40, 2, 'EDITBOX_REAL', 'Attenuation exponent B', 10, 0, 4, -1, 0, 100);
INSERT INTO DialogInfo VALUES (50, 40, 3, 'EDITBOX_REAL', 'Largest BOD build-up (kg/ha)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (50, 40, 4, 'EDITBOX_REAL', 'Dry weather hold-up (m³)', 10, 0, 2, -1, 0, 10000000);
INSERT INTO DialogInfo VALUES (50, 40, 5, 'EDITBOX_REAL', 'Impermeable area (%)', 10, 0, 2, -1, 0, 100);
INSERT INTO DialogInfo VALUES (50, 40, 6, 'EDITBOX_REAL', 'Soil index', 10, 0, 3, -1, 0, 1);
INSERT INTO DialogInfo VALUES (50, 40, 7, 'EDITBOX_REAL', 'Emptying time', 10, 0, 3, -1, 0.001, 100000);
