-- Chemical phosphorus removal tank: operation grid, the metal dosed from each time on (owner 2300, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2300, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (2300, 10, 2, 'EDITBOX_REAL', 'Metal dose (mg/l)', 10, 0, 3, 0, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (2300, 10, 3, 'EDITBOX_REAL', 'Dosing flow (m³/h)', 10, 0, 4, -1, 0, 1000000);
