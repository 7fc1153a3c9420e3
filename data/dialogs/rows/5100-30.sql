-- Kill unit: sewage calibration, where the COD of the killed biomass goes (owner 5100, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (5100, 30, 1, 'EDITBOX_REAL', 'Fraction to slowly degradable COD', 10, 0, 3, -1, 0, 1);
INSERT INTO DialogInfo VALUES (5100, 30, 2, 'EDITBOX_REAL', 'Fraction to soluble inert COD', 10, 0, 3, -1, 0, 1);
INSERT INTO DialogInfo VALUES (5100, 30, 3, 'EDITBOX_REAL', 'Fraction to particulate inert COD', 10, 0, 3, -1, 0, 1);
INSERT INTO DialogInfo VALUES (5100, 30, 4, 'EDITBOX_REAL', 'Nitrogen content (g N/g COD)', 10, 0, 3, -1, 0, 1);
INSERT INTO DialogInfo VALUES (5100, 30, 5, 'EDITBOX_REAL', 'Fraction of inorganic solids dissolved', 10, 0, 3, -1, 0, 1);
