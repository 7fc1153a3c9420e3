-- First-order digester: sewage calibration (owner 801, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (801, 30, 1, 'EDITBOX_REAL', 'Solids degradation rate (1/h)', 10, 0, -1, -1, 0, 10);
INSERT INTO DialogInfo VALUES (801, 30, 2, 'EDITBOX_REAL', 'Degradable fraction of volatile solids', 10, 0, -1, -1, 0, 1);
