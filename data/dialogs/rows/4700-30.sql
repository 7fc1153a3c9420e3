-- UV unit: sewage calibration, the E. coli count law (owner 4700, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (4700, 30, 1, 'EDITBOX_REAL', 'log10 A', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (4700, 30, 2, 'EDITBOX_REAL', 'Solids exponent a', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (4700, 30, 3, 'EDITBOX_REAL', 'Transmittance exponent b', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (4700, 30, 4, 'EDITBOX_REAL', 'Dose exponent n', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (4700, 30, 5, 'EDITBOX_REAL', 'Transmittance at no solids a1 (%)', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (4700, 30, 6, 'EDITBOX_REAL', 'Transmittance fall a2 (% per mg/l)', 10, 0, -1, 0, 0, 0);
