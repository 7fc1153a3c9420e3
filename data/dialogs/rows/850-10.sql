-- ADM1 digester: ambient temperatures of the heat losses (owner 850, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (850, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (850, 10, 2, 'EDITBOX_REAL', 'Air temperature (°C)', 10, 0, -1, -1, -50, 60);
INSERT INTO DialogInfo VALUES (850, 10, 3, 'EDITBOX_REAL', 'Ground temperature (°C)', 10, 0, -1, -1, -50, 60);
