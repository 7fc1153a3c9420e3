-- Indirect sludge drier: process calibration (owner 3400, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (3400, 40, 1, 'EDITBOX_REAL', 'Heating wall U value (W/m² K)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (3400, 40, 2, 'EDITBOX_REAL', 'Heat transfer area (m²)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (3400, 40, 3, 'EDITBOX_REAL', 'Sludge side volume (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (3400, 40, 4, 'EDITBOX_REAL', 'Heating side volume (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (3400, 40, 5, 'COMBOBOX', 'Heating medium', 20, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (3400, 40, 6, 'EDITBOX_REAL', 'Oil specific heat (kJ/kg K)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (3400, 40, 7, 'EDITBOX_REAL', 'Oil density (kg/m³)', 10, 0, -1, -1, 0, 10000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (3400, 40, 5, 1, 'Oil', 0);
INSERT INTO DialogInfoAllowableValue VALUES (3400, 40, 5, 2, 'Saturated steam', 0);
