-- Heat exchanger: the calibration (owner 2100, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2100, 40, 1, 'EDITBOX_REAL', 'Heat transfer area (m²)', 10, 0, 1, -1, 0, 10000000.0);
INSERT INTO DialogInfo VALUES (2100, 40, 2, 'EDITBOX_REAL', 'Heat transfer coefficient, clean (W/m²K)', 10, 0, 1, -1, 0, 1000000.0);
INSERT INTO DialogInfo VALUES (2100, 40, 3, 'EDITBOX_REAL', 'Heat transfer coefficient, fouled (W/m²K)', 10, 0, 1, -1, 0, 1000000.0);
INSERT INTO DialogInfo VALUES (2100, 40, 4, 'EDITBOX_REAL', 'Fouling rate (1/h)', 10, 0, 5, -1, 0, 100);
INSERT INTO DialogInfo VALUES (2100, 40, 5, 'EDITBOX_REAL', 'Cleaning cycle (h)', 10, 0, 1, -1, 0, 10000000.0);
INSERT INTO DialogInfo VALUES (2100, 40, 6, 'EDITBOX_REAL', 'Time since the last cleaning (h)', 10, 0, 1, -1, 0, 10000000.0);
INSERT INTO DialogInfo VALUES (2100, 40, 7, 'EDITBOX_REAL', 'Shell side volume (m³)', 10, 0, 2, -1, 0, 10000000.0);
INSERT INTO DialogInfo VALUES (2100, 40, 8, 'EDITBOX_REAL', 'Tube side volume (m³)', 10, 0, 2, -1, 0, 10000000.0);
