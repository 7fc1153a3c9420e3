-- Sludge dewatering unit: process calibration (owner 1600, dialog 40); the doses per tonne of dry feed solids.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1600, 40, 1, 'EDITBOX_REAL', 'Cake solids (%)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (1600, 40, 2, 'EDITBOX_REAL', 'Solids recovery (%)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (1600, 40, 3, 'EDITBOX_REAL', 'Ferric chloride dose (kg/t)', 10, 0, -1, -1, 0, 10000);
INSERT INTO DialogInfo VALUES (1600, 40, 4, 'EDITBOX_REAL', 'Ferrous chloride dose (kg/t; a new unit doses 50)', 10, 0, -1, -1, 0, 10000);
INSERT INTO DialogInfo VALUES (1600, 40, 5, 'EDITBOX_REAL', 'Lime dose (kg/t; a new unit doses 150)', 10, 0, -1, -1, 0, 10000);
INSERT INTO DialogInfo VALUES (1600, 40, 6, 'EDITBOX_REAL', 'Alum dose (kg/t)', 10, 0, -1, -1, 0, 10000);
INSERT INTO DialogInfo VALUES (1600, 40, 7, 'EDITBOX_REAL', 'Polyelectrolyte dose (kg/t)', 10, 0, -1, -1, 0, 10000);
