-- Oxygenator: operation schedule (owner 3050, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (3050, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (3050, 10, 2, 'EDITBOX_REAL', 'KLa (1/h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (3050, 10, 3, 'EDITBOX_REAL', 'Gas pressure (atm)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (3050, 10, 4, 'EDITBOX_REAL', 'Oxygen factor of the gas', 10, 0, -1, -1, 0, 100);
