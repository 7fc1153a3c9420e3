-- Oxidation ditch: operation schedule (owner 600, dialog 10), one row per schedule row.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (600, 10, 1, 'EDITBOX_REAL', 'Elapsed time (h)', 10, 0, 2, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (600, 10, 2, 'EDITBOX_REAL', 'MLSS set point (mg/l)', 10, 0, 0, -1, 0, 20000);
INSERT INTO DialogInfo VALUES (600, 10, 3, 'EDITBOX_REAL', 'Wastage flow (m³/h)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (600, 10, 4, 'EDITBOX_REAL', 'Wastage pump run time (h)', 10, 0, 2, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (600, 10, 5, 'EDITBOX_REAL', 'Period between wastage events (h)', 10, 0, 2, -1, 0, 1000);
