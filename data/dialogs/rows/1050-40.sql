-- Ladder-logic controller: the output interval (owner 1050, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1050, 40, 1, 'EDITBOX_REAL', 'Output interval (h)', 10, 0, -1, -1, 0.0001, 1000);
