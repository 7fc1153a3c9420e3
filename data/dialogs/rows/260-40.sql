-- DAF tank: process calibration (owner 260, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (260, 40, 1, 'EDITBOX_REAL', 'Saturator pressure (bar)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (260, 40, 2, 'EDITBOX_REAL', 'Saturator efficiency (%)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (260, 40, 3, 'EDITBOX_REAL', 'Bubble size (µm)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (260, 40, 4, 'EDITBOX_REAL', 'Attachment efficiency (%)', 10, 0, -1, -1, 0, 100);
