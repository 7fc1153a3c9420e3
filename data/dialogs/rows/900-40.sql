-- TAD digester: process calibration (owner 900, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (900, 40, 1, 'COMBOBOX', 'Feed method', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (900, 40, 2, 'COMBOBOX', 'Discharge method', 30, 3, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (900, 40, 3, 'EDITBOX_REAL', 'Pressure (bar)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 40, 4, 'EDITBOX_REAL', 'Pump power (kW)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 40, 5, 'EDITBOX_REAL', 'Mole fraction O2 in (-)', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (900, 40, 6, 'EDITBOX_REAL', 'Mole fraction N2 in (-)', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (900, 40, 7, 'EDITBOX_REAL', 'Mole fraction CO2 in (-)', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (900, 40, 8, 'EDITBOX_REAL', 'Oxygen transfer efficiency (%)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (900, 40, 9, 'EDITBOX_REAL', 'Oxygenation efficiency (kg/kWh)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 40, 10, 'EDITBOX_REAL', 'Pump dissipation efficiency (%)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (900, 40, 11, 'EDITBOX_REAL', 'U-value (W/(m²·K))', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 40, 12, 'EDITBOX_REAL', 'Inlet relative humidity (-)', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (900, 40, 13, 'EDITBOX_REAL', 'Outlet relative humidity (-)', 10, 0, -1, -1, 0, 1);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (900, 40, 1, 1, 'Direct', 0);
INSERT INTO DialogInfoAllowableValue VALUES (900, 40, 1, 2, 'Through the holding tank', 0);
INSERT INTO DialogInfoAllowableValue VALUES (900, 40, 2, 1, 'Discharge method 1', 0);
INSERT INTO DialogInfoAllowableValue VALUES (900, 40, 2, 2, 'Discharge method 2', 0);
INSERT INTO DialogInfoAllowableValue VALUES (900, 40, 2, 3, 'Discharge method 3', 0);
