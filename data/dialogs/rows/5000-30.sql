-- Chemolysis unit of model 1: calibration of the efficiency split (owner 5000, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (5000, 30, 1, 'EDITBOX_REAL', 'Efficiency (fraction of the solids destroyed)', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (5000, 30, 2, 'EDITBOX_REAL', 'Soluble inert fraction of the COD released', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (5000, 30, 3, 'EDITBOX_REAL', 'Particulate inert fraction kept', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (5000, 30, 4, 'EDITBOX_REAL', 'Share of the soluble organic N turned to ammonia', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (5000, 30, 5, 'EDITBOX_REAL', 'Nitrogen content of the solids (g N/g)', 10, 0, -1, -1, 0, 1);
