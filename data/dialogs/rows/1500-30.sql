-- Disinfection tank: sewage calibration, the kill and demand laws (owner 1500, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1500, 30, 1, 'EDITBOX_REAL', 'Kill rate factor A (1/s)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1500, 30, 2, 'EDITBOX_REAL', 'Kill activation temperature (K)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1500, 30, 3, 'EDITBOX_REAL', 'Second law KS2A', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1500, 30, 4, 'EDITBOX_REAL', 'Second law KS2m (1/°C)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1500, 30, 5, 'EDITBOX_REAL', 'Concentration exponent n', 10, 0, 3, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1500, 30, 6, 'EDITBOX_REAL', 'BOD per disinfectant', 10, 0, 3, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1500, 30, 7, 'EDITBOX_REAL', 'BOD demand factor (1/s)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1500, 30, 8, 'EDITBOX_REAL', 'BOD demand activation temperature (K)', 10, 0, -1, 0, 0, 0);
