-- Surface aerator: the 24-hour average power the run starts from (owner 6400, dialog 20).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (6400, 20, 1, 'EDITBOX_REAL', 'Average power over the last 24 hours (kW)', 10, 0, 2, -1, 0, 1000000);
