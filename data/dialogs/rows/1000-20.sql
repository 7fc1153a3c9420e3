-- PID controller: the start state (owner 1000, dialog 20).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1000, 20, 1, 'EDITBOX_REAL', 'Integral of the error', 10, 0, -1, 0, 0, 0);
