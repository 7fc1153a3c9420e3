-- Screen: sewage calibration, the screenings curve (owner 4900, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (4900, 30, 1, 'COMBOBOX', 'Screenings curve', 30, 2, -1, 0, 0, 0);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (4900, 30, 1, 1, 'Typical sewage', 0);
INSERT INTO DialogInfoAllowableValue VALUES (4900, 30, 1, 2, 'Sewage rich in rags', 0);
