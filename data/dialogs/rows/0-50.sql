-- Influent, rainfall and gas inputs (owner 0, dialog 50): the link leaving the input.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (0, 50, 1, 'COMBOBOX_LINK', 'Outlet stream', 20, 0, -1, 0, 0, 0);
