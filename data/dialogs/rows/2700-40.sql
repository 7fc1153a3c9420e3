-- Deep shaft: process calibration (owner 2700, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2700, 40, 1, 'EDITBOX_REAL', 'Oxygen mole fraction of the gas', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (2700, 40, 2, 'EDITBOX_REAL', 'Operating pressure (atm)', 10, 0, -1, -1, 0, 10);
INSERT INTO DialogInfo VALUES (2700, 40, 3, 'EDITBOX_REAL', 'Wall roughness (mm)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (2700, 40, 4, 'EDITBOX_REAL', 'Bubble diameter (mm)', 10, 0, -1, -1, 0, 100);
