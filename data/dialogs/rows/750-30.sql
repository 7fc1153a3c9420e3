-- FST sedimentation tank: sewage calibration (owner 750, dialog 30). Value p of the curve list is settling curve p.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (750, 30, 1, 'COMBOBOX', 'Settling curve', 30, 4, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (750, 30, 2, 'EDITBOX_REAL', 'SSVI (ml/g)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (750, 30, 3, 'EDITBOX_REAL', 'Vesilind velocity (m/h)', 10, 0, -1, -1, -100, 100);
INSERT INTO DialogInfo VALUES (750, 30, 4, 'EDITBOX_REAL', 'Maximum velocity (m/h)', 10, 0, -1, -1, -100, 100);
INSERT INTO DialogInfo VALUES (750, 30, 5, 'EDITBOX_REAL', 'Hindered settling parameter', 10, 0, -1, -1, 0, 10);
INSERT INTO DialogInfo VALUES (750, 30, 6, 'EDITBOX_REAL', 'Discrete parameter', 10, 0, -1, -1, 0, 10);
INSERT INTO DialogInfo VALUES (750, 30, 7, 'EDITBOX_REAL', 'Onset of flocculation (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (750, 30, 8, 'EDITBOX_REAL', 'Nonsettleable fraction', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (750, 30, 9, 'EDITBOX_REAL', 'Coagulation parameter 1', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (750, 30, 10, 'EDITBOX_REAL', 'Coagulation parameter 2', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (750, 30, 11, 'EDITBOX_REAL', 'Coagulation parameter 3', 10, 0, -1, -1, 0, 100000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (750, 30, 1, 1, 'Entered velocities and exponents', 0);
INSERT INTO DialogInfoAllowableValue VALUES (750, 30, 1, 2, 'From SSVI: linear velocity', 0);
INSERT INTO DialogInfoAllowableValue VALUES (750, 30, 1, 3, 'From SSVI: exponential velocity', 0);
INSERT INTO DialogInfoAllowableValue VALUES (750, 30, 1, 4, 'From SSVI: steep exponential velocity', 0);
