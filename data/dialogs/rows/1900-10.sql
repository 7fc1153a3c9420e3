-- Instrument sensor, models 1 and 2: the lag schedule (owner 1900, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1900, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1900, 10, 2, 'EDITBOX_REAL', 'Gain', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1900, 10, 3, 'EDITBOX_REAL', 'Time constant (h)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1900, 10, 4, 'EDITBOX_REAL', 'Damping factor', 10, 0, -1, 0, 0, 0);
