-- Lamella settler: sewage calibration (owner 250, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (250, 30, 1, 'EDITBOX_REAL', 'Settleable fraction of particulate BOD', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (250, 30, 2, 'EDITBOX_REAL', 'Settleable fraction of volatile solids', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (250, 30, 3, 'EDITBOX_REAL', 'Settleable fraction of non-volatile solids', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (250, 30, 4, 'EDITBOX_REAL', 'Settleable fraction of particulate organic N', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (250, 30, 5, 'EDITBOX_REAL', 'Settling coefficient K', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (250, 30, 6, 'EDITBOX_REAL', 'Settling coefficient h', 10, 0, -1, -1, 0, 10);
