-- Deep shaft: Sewage calibration: the first 26 kinetic parameters (owner 2710, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (2710, 30, 1, 'EDITBOX_REAL', 'Kinetic parameter 1', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 2, 'EDITBOX_REAL', 'Kinetic parameter 2', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 3, 'EDITBOX_REAL', 'Kinetic parameter 3', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 4, 'EDITBOX_REAL', 'Kinetic parameter 4', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 5, 'EDITBOX_REAL', 'Kinetic parameter 5', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 6, 'EDITBOX_REAL', 'Kinetic parameter 6', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 7, 'EDITBOX_REAL', 'Kinetic parameter 7', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 8, 'EDITBOX_REAL', 'Kinetic parameter 8', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 9, 'EDITBOX_REAL', 'Kinetic parameter 9', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 10, 'EDITBOX_REAL', 'Kinetic parameter 10', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 11, 'EDITBOX_REAL', 'Kinetic parameter 11', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 12, 'EDITBOX_REAL', 'Kinetic parameter 12', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 13, 'EDITBOX_REAL', 'Kinetic parameter 13', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 14, 'EDITBOX_REAL', 'Kinetic parameter 14', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 15, 'EDITBOX_REAL', 'Kinetic parameter 15', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 16, 'EDITBOX_REAL', 'Kinetic parameter 16', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 17, 'EDITBOX_REAL', 'Kinetic parameter 17', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 18, 'EDITBOX_REAL', 'Kinetic parameter 18', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 19, 'EDITBOX_REAL', 'Kinetic parameter 19', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 20, 'EDITBOX_REAL', 'Kinetic parameter 20', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 21, 'EDITBOX_REAL', 'Kinetic parameter 21', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 22, 'EDITBOX_REAL', 'Kinetic parameter 22', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 23, 'EDITBOX_REAL', 'Kinetic parameter 23', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 24, 'EDITBOX_REAL', 'Kinetic parameter 24', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 25, 'EDITBOX_REAL', 'Kinetic parameter 25', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (2710, 30, 26, 'EDITBOX_REAL', 'Kinetic parameter 26', 10, 0, 4, 0, 0, 0);
