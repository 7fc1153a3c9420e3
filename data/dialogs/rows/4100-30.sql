-- Partner settling tank: sewage calibration (owner 4100, dialog 30); items 7 to 22 the
-- partner model's coefficients in the order the engine reads them.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (4100, 30, 1, 'EDITBOX_REAL', 'Settleable fraction of particulate BOD', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (4100, 30, 2, 'EDITBOX_REAL', 'Settleable fraction of volatile solids', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (4100, 30, 3, 'EDITBOX_REAL', 'Settleable fraction of non-volatile solids', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (4100, 30, 4, 'EDITBOX_REAL', 'Settleable fraction of particulate organic N', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (4100, 30, 5, 'EDITBOX_REAL', 'Settling coefficient K', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (4100, 30, 6, 'EDITBOX_REAL', 'Settling coefficient h', 10, 0, -1, -1, 0, 10);
INSERT INTO DialogInfo VALUES (4100, 30, 7, 'EDITBOX_REAL', 'Partner model coefficient 13', 10, 0, -1, -1, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (4100, 30, 8, 'EDITBOX_REAL', 'Partner model coefficient 1', 10, 0, -1, -1, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (4100, 30, 9, 'EDITBOX_REAL', 'Partner model coefficient 2', 10, 0, -1, -1, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (4100, 30, 10, 'EDITBOX_REAL', 'Partner model coefficient 14', 10, 0, -1, -1, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (4100, 30, 11, 'EDITBOX_REAL', 'Partner model coefficient 15', 10, 0, -1, -1, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (4100, 30, 12, 'EDITBOX_REAL', 'Partner model coefficient 16', 10, 0, -1, -1, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (4100, 30, 13, 'EDITBOX_REAL', 'Partner model coefficient 3', 10, 0, -1, -1, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (4100, 30, 14, 'EDITBOX_REAL', 'Partner model coefficient 4', 10, 0, -1, -1, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (4100, 30, 15, 'EDITBOX_REAL', 'Partner model coefficient 6', 10, 0, -1, -1, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (4100, 30, 16, 'EDITBOX_REAL', 'Partner model coefficient 5', 10, 0, -1, -1, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (4100, 30, 17, 'EDITBOX_REAL', 'Partner model coefficient 10', 10, 0, -1, -1, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (4100, 30, 18, 'EDITBOX_REAL', 'Partner model coefficient 9', 10, 0, -1, -1, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (4100, 30, 19, 'EDITBOX_REAL', 'Partner model coefficient 7', 10, 0, -1, -1, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (4100, 30, 20, 'EDITBOX_REAL', 'Partner model coefficient 8', 10, 0, -1, -1, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (4100, 30, 21, 'EDITBOX_REAL', 'Partner model coefficient 12', 10, 0, -1, -1, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (4100, 30, 22, 'EDITBOX_REAL', 'Partner model coefficient 11', 10, 0, -1, -1, -1000000, 1000000);
