-- Sewage calibration: the first 30 kinetic parameters (owner 503, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (503, 30, 1, 'EDITBOX_REAL', 'Heterotroph growth rate', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 2, 'EDITBOX_REAL', 'Heterotroph temp coeff', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 3, 'EDITBOX_REAL', 'Autotroph growth rate', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 4, 'EDITBOX_REAL', 'Autotroph temp coeff', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 5, 'EDITBOX_REAL', 'Reference temperature', 10, 0, 1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 6, 'EDITBOX_REAL', 'Saturation coeff, BOD', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 7, 'EDITBOX_REAL', 'Saturation coeff, O2', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 8, 'EDITBOX_REAL', 'Saturation coeff, O2', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 9, 'EDITBOX_REAL', 'Saturation coeff, NH3', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 10, 'EDITBOX_REAL', 'Saturation coeff, NO3', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 11, 'EDITBOX_REAL', 'Heterotroph yield', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 12, 'EDITBOX_REAL', 'Autotroph yield', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 13, 'EDITBOX_REAL', 'Heterotroph yield', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 14, 'EDITBOX_REAL', 'O2 consumption: BOD removed', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 15, 'EDITBOX_REAL', 'Heterotroph loss of viability', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 16, 'EDITBOX_REAL', 'Heterotroph limiting viability', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 17, 'EDITBOX_REAL', 'Autrotroph loss of viability', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 18, 'EDITBOX_REAL', 'Autotroph limiting viability', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 19, 'EDITBOX_REAL', 'Heterotroph death rate', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 20, 'EDITBOX_REAL', 'Death rate temp coeff', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 21, 'EDITBOX_REAL', 'Autotroph death rate', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 22, 'EDITBOX_REAL', 'Death rate temp coeff', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 23, 'EDITBOX_REAL', 'Maintenance', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 24, 'EDITBOX_REAL', 'Hydrolysis Rate', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 25, 'EDITBOX_REAL', 'Hydrolysis temp coeff', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 26, 'EDITBOX_REAL', 'Hydrolysis saturation constant', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 27, 'EDITBOX_REAL', 'Heterotrophic enzyme activity', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 28, 'EDITBOX_REAL', 'Autotrophic enzyme activity', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 29, 'EDITBOX_REAL', 'NO3 to BOD utilisation', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (503, 30, 30, 'EDITBOX_REAL', 'N uptake in cells', 10, 0, 4, 0, 0, 0);
