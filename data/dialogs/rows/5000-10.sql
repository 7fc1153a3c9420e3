-- Chemolysis unit: operation grid (owner 5000, dialog 10): steam and acid dosing.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (5000, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (5000, 10, 2, 'EDITBOX_REAL', 'Steam flow (kg/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (5000, 10, 3, 'EDITBOX_REAL', 'Steam pressure (bar)', 10, 0, -1, -1, 0, 200);
INSERT INTO DialogInfo VALUES (5000, 10, 4, 'EDITBOX_REAL', 'HCl flow (m³/h)', 10, 0, -1, -1, 0, 10000);
INSERT INTO DialogInfo VALUES (5000, 10, 5, 'EDITBOX_REAL', 'HCl concentration (mol/l)', 10, 0, -1, -1, 0, 20);
