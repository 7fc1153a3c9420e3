-- Ladder-logic controller: the rung grid (owner 1050, dialog 10), the two thresholds of inputs
-- 1 to 5 in turn, then the output value.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1050, 10, 1, 'EDITBOX_REAL', 'Input 1 greater than', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1050, 10, 2, 'EDITBOX_REAL', 'Input 1 not above', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1050, 10, 3, 'EDITBOX_REAL', 'Input 2 greater than', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1050, 10, 4, 'EDITBOX_REAL', 'Input 2 not above', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1050, 10, 5, 'EDITBOX_REAL', 'Input 3 greater than', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1050, 10, 6, 'EDITBOX_REAL', 'Input 3 not above', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1050, 10, 7, 'EDITBOX_REAL', 'Input 4 greater than', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1050, 10, 8, 'EDITBOX_REAL', 'Input 4 not above', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1050, 10, 9, 'EDITBOX_REAL', 'Input 5 greater than', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1050, 10, 10, 'EDITBOX_REAL', 'Input 5 not above', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1050, 10, 11, 'EDITBOX_REAL', 'Output', 10, 0, -1, 0, 0, 0);
