-- Lamella settler: operation schedule (owner 250, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (250, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (250, 10, 2, 'EDITBOX_REAL', 'Sludge total solids (%)', 10, 0, -1, -1, 0, 100);
