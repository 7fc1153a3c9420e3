-- In-tank pump: the average power use at the start (owner 6250, dialog 20).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (6250, 20, 1, 'EDITBOX_REAL', 'Average power use (kW)', 10, 0, 2, -1, 0, 1000000);
