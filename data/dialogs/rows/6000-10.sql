-- Electricity demand: the base-demand calendar (owner 6000, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (6000, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, 2, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (6000, 10, 2, 'EDITBOX_REAL', 'Base demand (kW)', 10, 0, 1, -1, -100000, 10000000);
