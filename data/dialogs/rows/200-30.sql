-- Primary tank: sewage calibration (owner 200, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (200, 30, 1, 'EDITBOX_REAL', 'Settleable fraction of particulate BOD', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (200, 30, 2, 'EDITBOX_REAL', 'Settleable fraction of volatile solids', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (200, 30, 3, 'EDITBOX_REAL', 'Settleable fraction of non-volatile solids', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (200, 30, 4, 'EDITBOX_REAL', 'Settleable fraction of particulate organic N', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (200, 30, 5, 'EDITBOX_REAL', 'Settling coefficient K', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (200, 30, 6, 'EDITBOX_REAL', 'Settling coefficient h', 10, 0, -1, -1, 0, 10);
INSERT INTO DialogInfo VALUES (200, 30, 7, 'EDITBOX_REAL', 'Metal dosing parameter 1', 10, 0, -1, -1, -1000, 1000);
INSERT INTO DialogInfo VALUES (200, 30, 8, 'EDITBOX_REAL', 'Metal dosing parameter 2', 10, 0, -1, -1, -1000, 1000);
INSERT INTO DialogInfo VALUES (200, 30, 9, 'EDITBOX_REAL', 'Metal dosing parameter 3', 10, 0, -1, -1, -1000, 1000);
INSERT INTO DialogInfo VALUES (200, 30, 10, 'EDITBOX_REAL', 'Metal dosing parameter 4', 10, 0, -1, -1, -1000, 1000);
INSERT INTO DialogInfo VALUES (200, 30, 11, 'EDITBOX_REAL', 'Metal dosing parameter 5', 10, 0, -1, -1, -1000, 1000);
INSERT INTO DialogInfo VALUES (200, 30, 12, 'EDITBOX_REAL', 'Metal dosing parameter 6', 10, 0, -1, -1, -1000, 1000);
INSERT INTO DialogInfo VALUES (200, 30, 13, 'EDITBOX_REAL', 'Metal dosing parameter 7', 10, 0, -1, -1, -1000, 1000);
INSERT INTO DialogInfo VALUES (200, 30, 14, 'EDITBOX_REAL', 'Metal dosing parameter 8', 10, 0, -1, -1, -1000, 1000);
