-- Direct sludge drier: process calibration (owner 3300, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (3300, 40, 1, 'EDITBOX_REAL', 'Heat transfer area (m²)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (3300, 40, 2, 'EDITBOX_REAL', 'Sludge side volume (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (3300, 40, 3, 'EDITBOX_REAL', 'Gas side volume (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (3300, 40, 4, 'EDITBOX_REAL', 'Gas cross-sectional area (m²)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (3300, 40, 5, 'EDITBOX_REAL', 'Hydraulic diameter (m)', 10, 0, -1, -1, 0, 100);
