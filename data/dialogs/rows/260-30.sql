-- DAF tank: sewage calibration (owner 260, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (260, 30, 1, 'EDITBOX_REAL', 'Floc size (µm)', 10, 0, -1, -1, 0, 100000);
