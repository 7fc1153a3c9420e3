-- Ozone and peroxide unit: sewage calibration, how the oxidation demand is found (owner 5500, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (5500, 30, 1, 'COMBOBOX', 'Oxidation demand', 30, 3, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5500, 30, 2, 'EDITBOX_REAL', 'Regression constant a', 10, 0, 3, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5500, 30, 3, 'EDITBOX_REAL', 'Regression coefficient b', 10, 0, 3, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5500, 30, 4, 'EDITBOX_REAL', 'Regression coefficient c', 10, 0, 3, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5500, 30, 5, 'EDITBOX_REAL', 'Regression coefficient d', 10, 0, 3, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5500, 30, 6, 'EDITBOX_REAL', 'Simple coefficient', 10, 0, 3, -1, 0, 1);
INSERT INTO DialogInfo VALUES (5500, 30, 7, 'EDITBOX_REAL', 'Theoretical coefficient', 10, 0, 3, -1, 0, 10);
INSERT INTO DialogInfo VALUES (5500, 30, 8, 'EDITBOX_REAL', 'Fraction of ammonia removed', 10, 0, 3, -1, 0, 1);

INSERT INTO DialogInfoAllowableValue VALUES (5500, 30, 1, 1, 'Regression', 0);
INSERT INTO DialogInfoAllowableValue VALUES (5500, 30, 1, 2, 'Simple', 0);
INSERT INTO DialogInfoAllowableValue VALUES (5500, 30, 1, 3, 'Theory', 0);
