-- Chemically assisted sedimentation tank: sewage calibration (owner 2400, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2400, 30, 1, 'EDITBOX_REAL', 'Alpha', 10, 0, 4, 0, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (2400, 30, 2, 'EDITBOX_REAL', 'Beta', 10, 0, 4, 0, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (2400, 30, 3, 'EDITBOX_REAL', 'A1', 10, 0, 4, 0, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (2400, 30, 4, 'EDITBOX_REAL', 'B1', 10, 0, 4, 0, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (2400, 30, 5, 'EDITBOX_REAL', 'C1', 10, 0, 4, 0, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (2400, 30, 6, 'EDITBOX_REAL', 'A2', 10, 0, 4, 0, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (2400, 30, 7, 'EDITBOX_REAL', 'B2', 10, 0, 4, 0, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (2400, 30, 8, 'EDITBOX_REAL', 'C2', 10, 0, 4, 0, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (2400, 30, 9, 'EDITBOX_REAL', 'Non-settleable fraction', 10, 0, 3, 0, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (2400, 30, 10, 'EDITBOX_REAL', 'Free settling velocity (m/h)', 10, 0, 2, 0, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (2400, 30, 11, 'EDITBOX_REAL', 'Reference temperature (°C)', 10, 0, 1, 0, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (2400, 30, 12, 'EDITBOX_REAL', 'Flocculation factor', 10, 0, 2, 0, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (2400, 30, 13, 'EDITBOX_REAL', 'Shape factor', 10, 0, 2, 0, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (2400, 30, 14, 'EDITBOX_REAL', 'Hindered settling exponent', 10, 0, 2, 0, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (2400, 30, 15, 'EDITBOX_REAL', 'Floc density (kg/m³)', 10, 0, 1, 0, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (2400, 30, 16, 'EDITBOX_REAL', 'Wet to dry ratio', 10, 0, 1, 0, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (2400, 30, 17, 'EDITBOX_REAL', 'Minimum blanket concentration (%)', 10, 0, 2, 0, -1000000, 1000000);
