-- Activated-sludge tank and two-feed tank: stage data with the aeration control laws (owner 503, dialog 60); values 1 to 7 of the control list name the seven laws.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (503, 60, 1, 'EDITBOX_REAL', 'Fractional volume of stage', 10, 0, 3, -1, 0, 1);
INSERT INTO DialogInfo VALUES (503, 60, 2, 'EDITBOX_REAL', 'Fraction of feed to stage', 10, 0, 3, -1, 0, 1);
INSERT INTO DialogInfo VALUES (503, 60, 3, 'EDITBOX_REAL', 'Fraction of RAS to stage', 10, 0, 3, -1, 0, 1);
INSERT INTO DialogInfo VALUES (503, 60, 4, 'COMBOBOX', 'Aeration control', 10, 8, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 60, 5, 'EDITBOX_REAL', 'Minimum KLa (1/h)', 10, 0, 2, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (503, 60, 6, 'EDITBOX_REAL', 'KLa level 1 (1/h)', 10, 0, 2, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (503, 60, 7, 'EDITBOX_REAL', 'KLa level 2 (1/h)', 10, 0, 2, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (503, 60, 8, 'EDITBOX_REAL', 'Maximum KLa (1/h)', 10, 0, 2, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (503, 60, 9, 'EDITBOX_REAL', 'DO set point (mg/l)', 10, 0, 2, -1, 0, 20);
INSERT INTO DialogInfo VALUES (503, 60, 10, 'EDITBOX_REAL', 'Nitrate on (mg/l)', 10, 0, 2, -1, 0, 100);
INSERT INTO DialogInfo VALUES (503, 60, 11, 'EDITBOX_REAL', 'Nitrate off (mg/l)', 10, 0, 2, -1, 0, 100);
INSERT INTO DialogInfo VALUES (503, 60, 12, 'EDITBOX_REAL', 'DO on (mg/l)', 10, 0, 2, -1, 0, 20);
INSERT INTO DialogInfo VALUES (503, 60, 13, 'EDITBOX_REAL', 'DO off (mg/l)', 10, 0, 2, -1, 0, 20);
INSERT INTO DialogInfo VALUES (503, 60, 14, 'EDITBOX_REAL', 'DO threshold 1 (mg/l)', 10, 0, 2, -1, 0, 20);
INSERT INTO DialogInfo VALUES (503, 60, 15, 'EDITBOX_REAL', 'DO threshold 2 (mg/l)', 10, 0, 2, -1, 0, 20);
INSERT INTO DialogInfo VALUES (503, 60, 16, 'EDITBOX_REAL', 'DO threshold 3 (mg/l)', 10, 0, 2, -1, 0, 20);
INSERT INTO DialogInfo VALUES (503, 60, 17, 'EDITBOX_REAL', 'Aeration on time (h)', 10, 0, 2, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (503, 60, 18, 'EDITBOX_REAL', 'Aeration cycle time (h)', 10, 0, 2, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (503, 60, 19, 'EDITBOX_INTEGER', 'DO control stage', 10, 0, 0, -1, 1, 12);
INSERT INTO DialogInfo VALUES (503, 60, 20, 'EDITBOX_REAL', 'Controller gain', 10, 0, 3, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (503, 60, 21, 'EDITBOX_REAL', 'Controller integral time (h)', 10, 0, 3, -1, 0, 1000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (503, 60, 4, 1, 'Fixed KLa', 0);
INSERT INTO DialogInfoAllowableValue VALUES (503, 60, 4, 2, 'On/off DO control', 0);
INSERT INTO DialogInfoAllowableValue VALUES (503, 60, 4, 3, 'Proportional DO control', 0);
INSERT INTO DialogInfoAllowableValue VALUES (503, 60, 4, 4, 'PI DO control', 0);
INSERT INTO DialogInfoAllowableValue VALUES (503, 60, 4, 5, 'On/off nitrate control', 0);
INSERT INTO DialogInfoAllowableValue VALUES (503, 60, 4, 6, 'Three-level DO control', 0);
INSERT INTO DialogInfoAllowableValue VALUES (503, 60, 4, 7, 'Timed aeration', 0);
INSERT INTO DialogInfoAllowableValue VALUES (503, 60, 4, 8, 'No aeration control', 0);
