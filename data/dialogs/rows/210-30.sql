-- Primary tank: calibration of models 10 and 11 (owner 210, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (210, 30, 1, 'EDITBOX_REAL', 'Removal factor', 10, 0, -1, -1, 0, 10);
