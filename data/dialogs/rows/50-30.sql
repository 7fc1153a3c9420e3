-- Catchment area: sewage calibration, the rainfall regimes and the pollutants (owner 50, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (50, 30, 1, 'EDITBOX_REAL', 'Rainfall below which pollutants build up (mm/h)', 10, 0, 3, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (50, 30, 2, 'EDITBOX_REAL', 'Rainfall from which store 1 is eroded (mm/h)', 10, 0, 3, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (50, 30, 3, 'EDITBOX_REAL', 'Rainfall from which store 2 is eroded (mm/h)', 10, 0, 3, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (50, 30, 4, 'EDITBOX_REAL', 'BOD build-up time constant', 10, 0, 3, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (50, 30, 5, 'EDITBOX_REAL', 'Volatile solids per BOD built up', 10, 0, 3, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (50, 30, 6, 'EDITBOX_REAL', 'Non-volatile solids per BOD built up', 10, 0, 3, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (50, 30, 7, 'EDITBOX_REAL', 'Erosion coefficient of store 1', 10, 0, 4, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (50, 30, 8, 'EDITBOX_REAL', 'BOD eroded from store 2 (g/m³)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (50, 30, 9, 'EDITBOX_REAL', 'Volatile solids eroded from store 2 (g/m³)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (50, 30, 10, 'EDITBOX_REAL', 'Non-volatile solids eroded from store 2 (g/m³)', 10, 0, 2, -1, 0, 100000);
