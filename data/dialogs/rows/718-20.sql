-- Final settling tank: initial layer states of the ASM2d and ASM2w models (owner 718, dialog 20).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (718, 20, 1, 'EDITBOX_REAL', 'State 1 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (718, 20, 2, 'EDITBOX_REAL', 'State 2 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (718, 20, 3, 'EDITBOX_REAL', 'State 3 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (718, 20, 4, 'EDITBOX_REAL', 'State 4 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (718, 20, 5, 'EDITBOX_REAL', 'State 5 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (718, 20, 6, 'EDITBOX_REAL', 'State 6 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (718, 20, 7, 'EDITBOX_REAL', 'State 7 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (718, 20, 8, 'EDITBOX_REAL', 'State 8 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (718, 20, 9, 'EDITBOX_REAL', 'State 9 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (718, 20, 10, 'EDITBOX_REAL', 'State 10 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (718, 20, 11, 'EDITBOX_REAL', 'State 11 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (718, 20, 12, 'EDITBOX_REAL', 'State 12 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (718, 20, 13, 'EDITBOX_REAL', 'State 13 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (718, 20, 14, 'EDITBOX_REAL', 'State 14 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (718, 20, 15, 'EDITBOX_REAL', 'State 15 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (718, 20, 16, 'EDITBOX_REAL', 'State 16 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (718, 20, 17, 'EDITBOX_REAL', 'State 17 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (718, 20, 18, 'EDITBOX_REAL', 'State 18 (mg/l)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (718, 20, 19, 'EDITBOX_REAL', 'Temperature (°C)', 10, 0, -1, -1, -50, 100000);
