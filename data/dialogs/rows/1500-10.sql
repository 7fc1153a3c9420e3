-- Disinfection tank: operation grid, the disinfectant dosed from each time on (owner 1500, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1500, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1500, 10, 2, 'EDITBOX_REAL', 'Disinfectant flow (m³/h)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1500, 10, 3, 'EDITBOX_REAL', 'Disinfectant conc. (mg/l)', 10, 0, 3, -1, 0, 1000000);
