-- Chlorination tank: sewage calibration, the kill rate per dose and minute (owner 4200, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (4200, 30, 1, 'EDITBOX_REAL', 'Kill rate (l/mg/min)', 10, 0, -1, -1, 0, 1000);
