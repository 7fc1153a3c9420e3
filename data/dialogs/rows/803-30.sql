-- Temperature-corrected digester: sewage calibration (owner 803, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (803, 30, 1, 'EDITBOX_REAL', 'Glucose fermenters fraction', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (803, 30, 2, 'EDITBOX_REAL', 'Acetate fermenters fraction', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (803, 30, 3, 'EDITBOX_REAL', 'Butyrate fermenters fraction', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (803, 30, 4, 'EDITBOX_REAL', 'Propionate fermenters fraction', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (803, 30, 5, 'EDITBOX_REAL', 'Hydrogen fermenters fraction', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (803, 30, 6, 'EDITBOX_REAL', 'Degradable fraction of volatile solids', 10, 0, -1, -1, 0, 1);
