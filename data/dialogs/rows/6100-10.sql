-- Heat demand: the demand calendar (owner 6100, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (6100, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, 2, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (6100, 10, 2, 'EDITBOX_REAL', 'Heat demand (kW)', 10, 0, 2, -1, 0, 10000000);
INSERT INTO DialogInfo VALUES (6100, 10, 3, 'EDITBOX_REAL', 'Lowest return temperature less 5 degrees (°C)', 10, 0, 1, -1, 0, 100);
