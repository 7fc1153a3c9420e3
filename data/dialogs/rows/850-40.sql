-- ADM1 digester: operating data (owner 850, dialog 40), values 1 to 34; the
-- two-way choices are stored as 1 for the first text and 2 for the second.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (850, 40, 1, 'EDITBOX_REAL', 'Maximum liquid volume (m³)', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 2, 'EDITBOX_REAL', 'Minimum liquid volume (m³)', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 3, 'COMBOBOX', 'Withdrawal', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (850, 40, 4, 'EDITBOX_REAL', 'Pumping flow (m³/h)', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 5, 'EDITBOX_REAL', 'Pumping time per cycle (h)', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 6, 'EDITBOX_REAL', 'Cycle length (h)', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 7, 'EDITBOX_REAL', 'Start of the first cycle (h)', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 8, 'EDITBOX_REAL', 'Atmospheric pressure (bar)', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 9, 'EDITBOX_REAL', 'Gas-transfer coefficient at 20 °C (1/h)', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 10, 'EDITBOX_REAL', 'Temperature factor of gas transfer (-)', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 11, 'EDITBOX_REAL', 'Gas outlet coefficient (m³/(h·bar))', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 12, 'COMBOBOX', 'Gas outflow', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (850, 40, 13, 'COMBOBOX', 'Headspace', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (850, 40, 14, 'EDITBOX_REAL', 'Headspace volume (m³)', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 15, 'COMBOBOX', 'Temperature', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (850, 40, 16, 'EDITBOX_REAL', 'Design temperature (°C)', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 17, 'COMBOBOX', 'Heat of the heating water in the balance', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (850, 40, 18, 'EDITBOX_REAL', 'Heat-transfer coefficient of the exchanger (W/K)', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 19, 'EDITBOX_REAL', 'Exchanger factor when clean (-)', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 20, 'COMBOBOX', 'Heating', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (850, 40, 21, 'EDITBOX_REAL', 'Recirculation flow (m³/h)', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 22, 'COMBOBOX', 'Gas transfer', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (850, 40, 23, 'EDITBOX_REAL', 'Heat-loss coefficient, surface 1 (W/(m²·K))', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 24, 'EDITBOX_REAL', 'Heat-loss coefficient, surface 2 (W/(m²·K))', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 25, 'EDITBOX_REAL', 'Heat-loss coefficient, surface 3 (W/(m²·K))', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 26, 'EDITBOX_REAL', 'Heat-loss coefficient, surface 4 (W/(m²·K))', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 27, 'EDITBOX_REAL', 'Area of surface 1 (m²)', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 28, 'EDITBOX_REAL', 'Area of surface 2 (m²)', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 29, 'EDITBOX_REAL', 'Area of surface 3 (m²)', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 30, 'EDITBOX_REAL', 'Area of surface 4 (m²)', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 31, 'EDITBOX_REAL', 'Exchanger factor when fouled (-)', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 32, 'EDITBOX_REAL', 'Fouling rate of the exchanger (1/h)', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 33, 'EDITBOX_REAL', 'Cleaning interval (h)', 12, 0, -1, -1, 0, 100000000);
INSERT INTO DialogInfo VALUES (850, 40, 34, 'EDITBOX_REAL', 'Hours since the last cleaning (h)', 12, 0, -1, -1, -1000000, 100000000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (850, 40, 3, 1, 'Outflow follows inflow', 0);
INSERT INTO DialogInfoAllowableValue VALUES (850, 40, 3, 2, 'Scheduled pumping', 0);
INSERT INTO DialogInfoAllowableValue VALUES (850, 40, 12, 1, 'Proportional to overpressure', 0);
INSERT INTO DialogInfoAllowableValue VALUES (850, 40, 12, 2, 'Square root of overpressure', 0);
INSERT INTO DialogInfoAllowableValue VALUES (850, 40, 13, 1, 'Tank less liquid', 0);
INSERT INTO DialogInfoAllowableValue VALUES (850, 40, 13, 2, 'Fixed volume and drawdown', 0);
INSERT INTO DialogInfoAllowableValue VALUES (850, 40, 15, 1, 'Constant', 0);
INSERT INTO DialogInfoAllowableValue VALUES (850, 40, 15, 2, 'Heat balance', 0);
INSERT INTO DialogInfoAllowableValue VALUES (850, 40, 17, 1, 'Yes', 0);
INSERT INTO DialogInfoAllowableValue VALUES (850, 40, 17, 2, 'No', 0);
INSERT INTO DialogInfoAllowableValue VALUES (850, 40, 20, 1, 'Recirculation', 0);
INSERT INTO DialogInfoAllowableValue VALUES (850, 40, 20, 2, 'Hot-water loop', 0);
INSERT INTO DialogInfoAllowableValue VALUES (850, 40, 22, 1, 'One coefficient', 0);
INSERT INTO DialogInfoAllowableValue VALUES (850, 40, 22, 2, 'One per gas', 0);
