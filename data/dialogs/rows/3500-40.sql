-- Incinerator: process calibration (owner 3500, dialog 40): the auxiliary fuel, excess oxygen and heat losses.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (3500, 40, 1, 'EDITBOX_REAL', 'Fuel carbon (%)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (3500, 40, 2, 'EDITBOX_REAL', 'Fuel hydrogen (%)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (3500, 40, 3, 'EDITBOX_REAL', 'Fuel oxygen (%)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (3500, 40, 4, 'EDITBOX_REAL', 'Fuel nitrogen (%)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (3500, 40, 5, 'EDITBOX_REAL', 'Fuel sulphur (%)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (3500, 40, 6, 'EDITBOX_REAL', 'Fuel calorific value (kJ/kg)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (3500, 40, 7, 'EDITBOX_REAL', 'Fly ash (% of ash)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (3500, 40, 8, 'COMBOBOX', 'Auxiliary fuel', 20, 3, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (3500, 40, 9, 'EDITBOX_REAL', 'Fuel specific heat (kJ/kg K)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (3500, 40, 10, 'EDITBOX_REAL', 'Excess oxygen for the fuel (%)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (3500, 40, 11, 'EDITBOX_REAL', 'Excess oxygen for the sludge (%)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (3500, 40, 12, 'EDITBOX_REAL', 'Cooling tubes U value (W/m² K)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (3500, 40, 13, 'EDITBOX_REAL', 'Cooling tubes area (m²)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (3500, 40, 14, 'EDITBOX_REAL', 'Incinerator wall U value (W/m² K)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (3500, 40, 15, 'EDITBOX_REAL', 'Incinerator wall area (m²)', 10, 0, -1, -1, 0, 1000000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (3500, 40, 8, 1, 'None', 0);
INSERT INTO DialogInfoAllowableValue VALUES (3500, 40, 8, 2, 'Fuel oil', 0);
INSERT INTO DialogInfoAllowableValue VALUES (3500, 40, 8, 3, 'Methane', 0);
