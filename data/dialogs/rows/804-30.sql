-- COD-loading digester: sewage calibration (owner 804, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (804, 30, 1, 'EDITBOX_REAL', 'Particulate COD degradation rate (1/h)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (804, 30, 2, 'EDITBOX_REAL', 'Soluble COD uptake rate (1/h)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (804, 30, 3, 'EDITBOX_REAL', 'Fatty acid uptake rate (1/h)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (804, 30, 4, 'EDITBOX_REAL', 'Hydrolysing biomass decay rate (1/h)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (804, 30, 5, 'EDITBOX_REAL', 'Methanogenic biomass decay rate (1/h)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (804, 30, 6, 'EDITBOX_REAL', 'Hydrolysing biomass yield', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (804, 30, 7, 'EDITBOX_REAL', 'Methanogenic biomass yield', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (804, 30, 8, 'EDITBOX_REAL', 'Temperature coefficient, soluble COD uptake', 10, 0, -1, -1, 0, 10);
INSERT INTO DialogInfo VALUES (804, 30, 9, 'EDITBOX_REAL', 'Temperature coefficient, fatty acid uptake', 10, 0, -1, -1, 0, 10);
INSERT INTO DialogInfo VALUES (804, 30, 10, 'EDITBOX_REAL', 'Temperature coefficient, hydrolysing decay', 10, 0, -1, -1, 0, 10);
INSERT INTO DialogInfo VALUES (804, 30, 11, 'EDITBOX_REAL', 'Temperature coefficient, methanogenic decay', 10, 0, -1, -1, 0, 10);
INSERT INTO DialogInfo VALUES (804, 30, 12, 'EDITBOX_REAL', 'Nitrogen taken up (%)', 10, 0, -1, -1, 0, 100);
