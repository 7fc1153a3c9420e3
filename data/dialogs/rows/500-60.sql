-- Activated-sludge tank and two-feed tank: stage data of the own models (owner 500, dialog 60), one row per stage.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (500, 60, 1, 'EDITBOX_REAL', 'Fractional volume of stage', 10, 0, 3, -1, 0, 1);
INSERT INTO DialogInfo VALUES (500, 60, 2, 'EDITBOX_REAL', 'Fraction of feed to stage', 10, 0, 3, -1, 0, 1);
INSERT INTO DialogInfo VALUES (500, 60, 3, 'EDITBOX_REAL', 'Fraction of RAS to stage', 10, 0, 3, -1, 0, 1);
INSERT INTO DialogInfo VALUES (500, 60, 4, 'EDITBOX_REAL', 'Minimum KLa (1/h)', 10, 0, 2, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (500, 60, 5, 'EDITBOX_REAL', 'Maximum KLa (1/h)', 10, 0, 2, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (500, 60, 6, 'EDITBOX_REAL', 'DO set point (mg/l)', 10, 0, 2, -1, 0, 20);
INSERT INTO DialogInfo VALUES (500, 60, 7, 'EDITBOX_INTEGER', 'DO control stage', 10, 0, 0, -1, 1, 12);
