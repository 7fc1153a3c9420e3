-- Blind storm tank: sewage calibration (owner 150, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (150, 30, 1, 'EDITBOX_REAL', 'Settleable fraction of particulate BOD', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (150, 30, 2, 'EDITBOX_REAL', 'Settleable fraction of volatile solids', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (150, 30, 3, 'EDITBOX_REAL', 'Settleable fraction of non-volatile solids', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (150, 30, 4, 'EDITBOX_REAL', 'Settleable fraction of particulate organic N', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (150, 30, 5, 'EDITBOX_REAL', 'Settling velocity BOD (m/h)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (150, 30, 6, 'EDITBOX_REAL', 'Settling velocity VS (m/h)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (150, 30, 7, 'EDITBOX_REAL', 'Settling velocity NVS (m/h)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (150, 30, 8, 'EDITBOX_REAL', 'Settling velocity XON (m/h)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (150, 30, 9, 'EDITBOX_REAL', 'Removal rate particulate BOD (1/h)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (150, 30, 10, 'EDITBOX_REAL', 'Removal rate VS (1/h)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (150, 30, 11, 'EDITBOX_REAL', 'Removal rate NVS (1/h)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (150, 30, 12, 'EDITBOX_REAL', 'Removal rate XON (1/h)', 10, 0, -1, -1, 0, 100);
