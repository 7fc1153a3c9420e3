-- Humus tank: sewage calibration (owner 400, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (400, 30, 1, 'EDITBOX_REAL', 'Dry solids of the humus sludge (%)', 10, 0, -1, -1, 0.1, 50);
INSERT INTO DialogInfo VALUES (400, 30, 2, 'EDITBOX_REAL', 'Surface loading for 95% removal (m/h)', 10, 0, -1, -1, 0.01, 20);
