-- Gas monitor: unit data (owner 5800, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (5800, 40, 1, 'EDITBOX_REAL', 'Averaging time (h)', 10, 0, -1, -1, 0.001, 10000);
