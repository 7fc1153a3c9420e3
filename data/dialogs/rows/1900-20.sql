-- Instrument sensor: the start reading (owner 1900, dialog 20).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1900, 20, 1, 'EDITBOX_REAL', 'Initial measurement', 10, 0, -1, 0, 0, 0);
