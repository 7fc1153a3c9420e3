-- Stream monitor: the measured-data file and the averaging time (owner 5600, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (5600, 40, 1, 'EDITBOX_STANDARD', 'Measured data file', 60, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5600, 40, 2, 'EDITBOX_REAL', 'Averaging time (h)', 10, 0, -1, -1, 0.01, 100000);
