-- pH adjuster: operation grid, the reagent and how it is dosed from each time on
-- (owner 5200, dialog 10). Reagents 1 to 3 are bases (1, 2 and 1 equivalents),
-- 4 and 5 acids (1 and 2 equivalents); method 1 doses Dose, method 2 Flow of strength Conc.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (5200, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (5200, 10, 2, 'COMBOBOX', 'Reagent', 20, 5, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5200, 10, 3, 'COMBOBOX', 'Method', 20, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5200, 10, 4, 'EDITBOX_REAL', 'Dose (mmol/l)', 10, 0, 3, -1, 0, 10000);
INSERT INTO DialogInfo VALUES (5200, 10, 5, 'EDITBOX_REAL', 'Flow (m³/h)', 10, 0, 3, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (5200, 10, 6, 'EDITBOX_REAL', 'Conc (mmol/l)', 10, 0, 3, -1, 0, 100000);
-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
-- The reagents in the order of their numbers: the three bases, then the two acids.
INSERT INTO DialogInfoAllowableValue VALUES (5200, 10, 2, 1, 'Sodium hydroxide', 0);
INSERT INTO DialogInfoAllowableValue VALUES (5200, 10, 2, 2, 'Lime', 0);
INSERT INTO DialogInfoAllowableValue VALUES (5200, 10, 2, 3, 'Sodium bicarbonate', 0);
INSERT INTO DialogInfoAllowableValue VALUES (5200, 10, 2, 4, 'Hydrochloric acid', 0);
INSERT INTO DialogInfoAllowableValue VALUES (5200, 10, 2, 5, 'Sulphuric acid', 0);
INSERT INTO DialogInfoAllowableValue VALUES (5200, 10, 3, 1, 'Dose', 0);
INSERT INTO DialogInfoAllowableValue VALUES (5200, 10, 3, 2, 'Flow and strength', 0);
