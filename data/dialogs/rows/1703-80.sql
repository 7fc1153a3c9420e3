-- SBR tank on the IAWQ #2 models 3 to 6: switching coefficients, kinetic parameters 31 to 51 (owner 1703, dialog 80).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1703, 80, 1, 'EDITBOX_REAL', 'Kinetic parameter 31', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 80, 2, 'EDITBOX_REAL', 'Kinetic parameter 32', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 80, 3, 'EDITBOX_REAL', 'Kinetic parameter 33', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 80, 4, 'EDITBOX_REAL', 'Kinetic parameter 34', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 80, 5, 'EDITBOX_REAL', 'Kinetic parameter 35', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 80, 6, 'EDITBOX_REAL', 'Kinetic parameter 36', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 80, 7, 'EDITBOX_REAL', 'Kinetic parameter 37', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 80, 8, 'EDITBOX_REAL', 'Kinetic parameter 38', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 80, 9, 'EDITBOX_REAL', 'Kinetic parameter 39', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 80, 10, 'EDITBOX_REAL', 'Kinetic parameter 40', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 80, 11, 'EDITBOX_REAL', 'Kinetic parameter 41', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 80, 12, 'EDITBOX_REAL', 'Kinetic parameter 42', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 80, 13, 'EDITBOX_REAL', 'Kinetic parameter 43', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 80, 14, 'EDITBOX_REAL', 'Kinetic parameter 44', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 80, 15, 'EDITBOX_REAL', 'Kinetic parameter 45', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 80, 16, 'EDITBOX_REAL', 'Kinetic parameter 46', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 80, 17, 'EDITBOX_REAL', 'Kinetic parameter 47', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 80, 18, 'EDITBOX_REAL', 'Kinetic parameter 48', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 80, 19, 'EDITBOX_REAL', 'Kinetic parameter 49', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 80, 20, 'EDITBOX_REAL', 'Kinetic parameter 50', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1703, 80, 21, 'EDITBOX_REAL', 'Kinetic parameter 51', 10, 0, 4, 0, 0, 0);
