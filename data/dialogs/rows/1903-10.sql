-- Instrument sensor with noise (model 3): the schedule (owner 1903, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1903, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1903, 10, 2, 'EDITBOX_REAL', 'Gain', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1903, 10, 3, 'EDITBOX_REAL', 'Time constant (h)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1903, 10, 4, 'EDITBOX_REAL', 'Absolute error mean', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1903, 10, 5, 'EDITBOX_REAL', 'Absolute error std. dev.', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1903, 10, 6, 'EDITBOX_REAL', 'Relative error mean', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1903, 10, 7, 'EDITBOX_REAL', 'Relative error std. dev.', 10, 0, -1, 0, 0, 0);
