-- Gas holder: start state (owner 880, dialog 20).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (880, 20, 1, 'EDITBOX_REAL', 'Tank volume (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (880, 20, 2, 'EDITBOX_REAL', 'Temperature (°C)', 10, 0, -1, -1, -50, 100);
INSERT INTO DialogInfo VALUES (880, 20, 3, 'EDITBOX_REAL', 'CH4 (mole fn)', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (880, 20, 4, 'EDITBOX_REAL', 'CO2 (mole fn)', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (880, 20, 5, 'EDITBOX_REAL', 'H2 (mole fn)', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (880, 20, 6, 'EDITBOX_REAL', 'H2O (mole fn)', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (880, 20, 7, 'EDITBOX_REAL', 'O2 (mole fn)', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (880, 20, 8, 'EDITBOX_REAL', 'N2 (mole fn)', 10, 0, -1, -1, 0, 1);
