-- SBR tank on IAWQ #2D: stoichiometry, kinetic parameters 53 to 80 (owner 1707, dialog 90).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1707, 90, 1, 'EDITBOX_REAL', 'Kinetic parameter 53', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 2, 'EDITBOX_REAL', 'Kinetic parameter 54', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 3, 'EDITBOX_REAL', 'Kinetic parameter 55', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 4, 'EDITBOX_REAL', 'Kinetic parameter 56', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 5, 'EDITBOX_REAL', 'Kinetic parameter 57', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 6, 'EDITBOX_REAL', 'Kinetic parameter 58', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 7, 'EDITBOX_REAL', 'Kinetic parameter 59', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 8, 'EDITBOX_REAL', 'Kinetic parameter 60', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 9, 'EDITBOX_REAL', 'Kinetic parameter 61', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 10, 'EDITBOX_REAL', 'Kinetic parameter 62', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 11, 'EDITBOX_REAL', 'Kinetic parameter 63', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 12, 'EDITBOX_REAL', 'Kinetic parameter 64', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 13, 'EDITBOX_REAL', 'Kinetic parameter 65', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 14, 'EDITBOX_REAL', 'Kinetic parameter 66', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 15, 'EDITBOX_REAL', 'Kinetic parameter 67', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 16, 'EDITBOX_REAL', 'Kinetic parameter 68', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 17, 'EDITBOX_REAL', 'Kinetic parameter 69', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 18, 'EDITBOX_REAL', 'Kinetic parameter 70', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 19, 'EDITBOX_REAL', 'Kinetic parameter 71', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 20, 'EDITBOX_REAL', 'Kinetic parameter 72', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 21, 'EDITBOX_REAL', 'Kinetic parameter 73', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 22, 'EDITBOX_REAL', 'Kinetic parameter 74', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 23, 'EDITBOX_REAL', 'Kinetic parameter 75', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 24, 'EDITBOX_REAL', 'Kinetic parameter 76', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 25, 'EDITBOX_REAL', 'Kinetic parameter 77', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 26, 'EDITBOX_REAL', 'Kinetic parameter 78', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 27, 'EDITBOX_REAL', 'Kinetic parameter 79', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1707, 90, 28, 'EDITBOX_REAL', 'Kinetic parameter 80', 10, 0, 4, 0, 0, 0);
