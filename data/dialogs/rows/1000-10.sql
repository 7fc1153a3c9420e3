-- PID controller: the set-point schedule (owner 1000, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1000, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1000, 10, 2, 'EDITBOX_REAL', 'Set point', 10, 0, -1, 0, 0, 0);
