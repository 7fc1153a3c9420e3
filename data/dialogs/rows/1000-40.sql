-- PID controller: the controller's settings (owner 1000, dialog 40). Models 1 and
-- 3 show items 1 to 8, models 2 and 4 all fifteen.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1000, 40, 1, 'COMBOBOX', 'Control action', 30, 4, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1000, 40, 2, 'COMBOBOX', 'Error', 30, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1000, 40, 3, 'EDITBOX_REAL', 'Sampling interval (h)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (1000, 40, 4, 'EDITBOX_REAL', 'Gain', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1000, 40, 5, 'EDITBOX_REAL', 'Integral time (h)', 10, 0, -1, -1, 0.000001, 100000);
INSERT INTO DialogInfo VALUES (1000, 40, 6, 'EDITBOX_REAL', 'Derivative time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1000, 40, 7, 'EDITBOX_REAL', 'Maximum output', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1000, 40, 8, 'EDITBOX_REAL', 'Minimum output', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1000, 40, 9, 'EDITBOX_REAL', 'Output dead band above', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1000, 40, 10, 'EDITBOX_REAL', 'Output dead band below', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1000, 40, 11, 'EDITBOX_REAL', 'Measurement range bottom', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1000, 40, 12, 'EDITBOX_REAL', 'Measurement range top', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1000, 40, 13, 'EDITBOX_REAL', 'Measurement dead band above', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1000, 40, 14, 'EDITBOX_REAL', 'Measurement dead band below', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1000, 40, 15, 'EDITBOX_REAL', 'Output offset', 10, 0, -1, 0, 0, 0);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (1000, 40, 1, 1, 'Off', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1000, 40, 1, 2, 'Proportional', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1000, 40, 1, 3, 'Proportional and integral', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1000, 40, 1, 4, 'Proportional, integral and derivative', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1000, 40, 2, 1, 'Set point less measurement', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1000, 40, 2, 2, 'Measurement less set point', 0);
