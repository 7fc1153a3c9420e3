-- FST sedimentation tank: wastage controller (owner 750, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (750, 40, 1, 'EDITBOX_REAL', 'Wastage controller gain', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (750, 40, 2, 'EDITBOX_REAL', 'Wastage controller integral time (h)', 10, 0, -1, -1, 0, 10000);
