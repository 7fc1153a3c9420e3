-- TAD digester: initial conditions (owner 900, dialog 20); the status list in
-- the engine's numbering: value s is allowable value s + 1.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (900, 20, 1, 'EDITBOX_REAL', 'Volume (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 20, 2, 'EDITBOX_REAL', 'BOD (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 20, 3, 'EDITBOX_REAL', 'Volatile solids (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 20, 4, 'EDITBOX_REAL', 'Non-volatile solids (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 20, 5, 'EDITBOX_REAL', 'Biomass (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 20, 6, 'EDITBOX_REAL', 'Ammonia (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 20, 7, 'EDITBOX_REAL', 'Nitrate (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 20, 8, 'EDITBOX_REAL', 'Phosphate (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 20, 9, 'EDITBOX_REAL', 'Oxygen (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 20, 10, 'EDITBOX_REAL', 'Temperature (°C)', 10, 0, -1, -1, -50, 150);
INSERT INTO DialogInfo VALUES (900, 20, 11, 'EDITBOX_REAL', 'Holding tank volume (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 20, 12, 'EDITBOX_REAL', 'Holding tank flow out (m³/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 20, 13, 'EDITBOX_REAL', 'Holding tank BOD (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 20, 14, 'EDITBOX_REAL', 'Holding tank volatile solids (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 20, 15, 'EDITBOX_REAL', 'Holding tank non-volatile solids (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 20, 16, 'EDITBOX_REAL', 'Holding tank biomass (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 20, 17, 'EDITBOX_REAL', 'Holding tank ammonia (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 20, 18, 'EDITBOX_REAL', 'Holding tank nitrate (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 20, 19, 'EDITBOX_REAL', 'Holding tank phosphate (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 20, 20, 'EDITBOX_REAL', 'Holding tank oxygen (mg/l)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 20, 21, 'EDITBOX_REAL', 'Holding tank temperature (°C)', 10, 0, -1, -1, -50, 150);
INSERT INTO DialogInfo VALUES (900, 20, 22, 'COMBOBOX', 'Feed/discharge status', 30, 3, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (900, 20, 23, 'EDITBOX_REAL', 'Time since 55 °C reached (h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 20, 24, 'EDITBOX_REAL', 'Time since last feed (h)', 10, 0, -1, -1, 0, 1000000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (900, 20, 22, 1, 'No feed/discharge', 0);
INSERT INTO DialogInfoAllowableValue VALUES (900, 20, 22, 2, 'Currently discharging', 0);
INSERT INTO DialogInfoAllowableValue VALUES (900, 20, 22, 3, 'Currently feeding', 0);
