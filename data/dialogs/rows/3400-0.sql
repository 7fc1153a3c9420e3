-- Indirect sludge drier: name and stages (owner 3400, dialog 0); more than 20 stages are refused by the module.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (3400, 0, 1, 'EDITBOX_STANDARD', 'Name', 30, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (3400, 0, 2, 'EDITBOX_INTEGER', 'Number of stages', 10, 0, 0, -1, 1, 100);
