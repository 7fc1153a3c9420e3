-- Kill unit: operation grid, the acid dosed from each time on (owner 5100, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (5100, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (5100, 10, 2, 'EDITBOX_REAL', 'Acid flow (l/h)', 10, 0, 3, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (5100, 10, 3, 'EDITBOX_REAL', 'Acid molarity (mol/l)', 10, 0, 3, -1, 0, 100);
