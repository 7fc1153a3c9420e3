-- Process name (owner 10800, dialog 0): the one item of the naming dialog of a new unit.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (10800, 0, 1, 'EDITBOX_STANDARD', 'Name', 20, 0, -1, 0, 0, 0);
