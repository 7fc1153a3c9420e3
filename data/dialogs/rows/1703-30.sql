-- SBR tank on the IAWQ #2 models: sewage calibration (owner 1703, dialog 30, help 1730). Value p of the curve list is settling curve p.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1703, 30, 1, 'COMBOBOX', 'Settling curve', 30, 4, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 2, 'EDITBOX_REAL', 'SSVI (ml/g)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (1703, 30, 3, 'EDITBOX_REAL', 'Vesilind velocity (m/h)', 10, 0, -1, -1, -100, 100);
INSERT INTO DialogInfo VALUES (1703, 30, 4, 'EDITBOX_REAL', 'Maximum velocity (m/h)', 10, 0, -1, -1, -100, 100);
INSERT INTO DialogInfo VALUES (1703, 30, 5, 'EDITBOX_REAL', 'Hindered settling parameter (m³/g)', 10, 0, -1, -1, 0, 10);
INSERT INTO DialogInfo VALUES (1703, 30, 6, 'EDITBOX_REAL', 'Discrete settling parameter (m³/g)', 10, 0, -1, -1, 0, 10);
INSERT INTO DialogInfo VALUES (1703, 30, 7, 'EDITBOX_REAL', 'Onset of flocculation (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1703, 30, 8, 'EDITBOX_REAL', 'Nonsettleable fraction', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (1703, 30, 9, 'EDITBOX_REAL', 'Kinetic parameter 1', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 10, 'EDITBOX_REAL', 'Kinetic parameter 2', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 11, 'EDITBOX_REAL', 'Kinetic parameter 3', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 12, 'EDITBOX_REAL', 'Kinetic parameter 4', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 13, 'EDITBOX_REAL', 'Kinetic parameter 5', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 14, 'EDITBOX_REAL', 'Kinetic parameter 6', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 15, 'EDITBOX_REAL', 'Kinetic parameter 7', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 16, 'EDITBOX_REAL', 'Kinetic parameter 8', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 17, 'EDITBOX_REAL', 'Kinetic parameter 9', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 18, 'EDITBOX_REAL', 'Kinetic parameter 10', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 19, 'EDITBOX_REAL', 'Kinetic parameter 11', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 20, 'EDITBOX_REAL', 'Kinetic parameter 12', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 21, 'EDITBOX_REAL', 'Kinetic parameter 13', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 22, 'EDITBOX_REAL', 'Kinetic parameter 14', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 23, 'EDITBOX_REAL', 'Kinetic parameter 15', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 24, 'EDITBOX_REAL', 'Kinetic parameter 16', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 25, 'EDITBOX_REAL', 'Kinetic parameter 17', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 26, 'EDITBOX_REAL', 'Kinetic parameter 18', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 27, 'EDITBOX_REAL', 'Kinetic parameter 19', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 28, 'EDITBOX_REAL', 'Kinetic parameter 20', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 29, 'EDITBOX_REAL', 'Kinetic parameter 21', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 30, 'EDITBOX_REAL', 'Kinetic parameter 22', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 31, 'EDITBOX_REAL', 'Kinetic parameter 23', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 32, 'EDITBOX_REAL', 'Kinetic parameter 24', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 33, 'EDITBOX_REAL', 'Kinetic parameter 25', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 34, 'EDITBOX_REAL', 'Kinetic parameter 26', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 35, 'EDITBOX_REAL', 'Kinetic parameter 27', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 36, 'EDITBOX_REAL', 'Kinetic parameter 28', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 37, 'EDITBOX_REAL', 'Kinetic parameter 29', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 30, 38, 'EDITBOX_REAL', 'Kinetic parameter 30', 10, 0, 4, 0, 0, 0);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (1703, 30, 1, 1, 'Entered velocities and exponents', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1703, 30, 1, 2, 'From SSVI: linear velocity', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1703, 30, 1, 3, 'From SSVI: exponential velocity', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1703, 30, 1, 4, 'From SSVI: steep exponential velocity', 0);
