-- Parameter setter: the schedule (owner 5400, dialog 10), the hours then one value per target.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (5400, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (5400, 10, 2, 'EDITBOX_REAL', 'Target 1', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5400, 10, 3, 'EDITBOX_REAL', 'Target 2', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5400, 10, 4, 'EDITBOX_REAL', 'Target 3', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5400, 10, 5, 'EDITBOX_REAL', 'Target 4', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5400, 10, 6, 'EDITBOX_REAL', 'Target 5', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5400, 10, 7, 'EDITBOX_REAL', 'Target 6', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5400, 10, 8, 'EDITBOX_REAL', 'Target 7', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5400, 10, 9, 'EDITBOX_REAL', 'Target 8', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5400, 10, 10, 'EDITBOX_REAL', 'Target 9', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5400, 10, 11, 'EDITBOX_REAL', 'Target 10', 10, 0, -1, 0, 0, 0);
