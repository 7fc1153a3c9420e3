-- Activated-sludge tank and two-feed tank: MLSS recycles (owner 500, dialog 70), one row per recycle.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (500, 70, 1, 'EDITBOX_INTEGER', 'From stage', 10, 0, 0, -1, 1, 12);
INSERT INTO DialogInfo VALUES (500, 70, 2, 'EDITBOX_INTEGER', 'To stage', 10, 0, 0, -1, 1, 12);
INSERT INTO DialogInfo VALUES (500, 70, 3, 'EDITBOX_REAL', 'Recycle flow (m³/h)', 10, 0, 2, -1, 0, 1000000);
