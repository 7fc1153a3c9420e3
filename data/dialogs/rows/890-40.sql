-- Combined heat and power unit: process calibration and efficiency curve (owner 890, dialog 40).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfo VALUES (890, 40, 1, 'EDITBOX_REAL', 'Maximum electrical output (kW)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (890, 40, 2, 'EDITBOX_REAL', 'Maximum electrical efficiency (%)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (890, 40, 3, 'EDITBOX_REAL', 'Maximum thermal efficiency (%)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (890, 40, 4, 'EDITBOX_REAL', 'Air to fuel ratio', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 5, 'COMBOBOX', 'Meets the site demand', 10, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (890, 40, 6, 'COMBOBOX', 'Maximise generation', 10, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (890, 40, 7, 'EDITBOX_REAL', 'Point 1: load (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 8, 'EDITBOX_REAL', 'Point 1: relative electrical efficiency (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 9, 'EDITBOX_REAL', 'Point 1: relative thermal efficiency (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 10, 'EDITBOX_REAL', 'Point 2: load (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 11, 'EDITBOX_REAL', 'Point 2: relative electrical efficiency (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 12, 'EDITBOX_REAL', 'Point 2: relative thermal efficiency (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 13, 'EDITBOX_REAL', 'Point 3: load (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 14, 'EDITBOX_REAL', 'Point 3: relative electrical efficiency (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 15, 'EDITBOX_REAL', 'Point 3: relative thermal efficiency (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 16, 'EDITBOX_REAL', 'Point 4: load (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 17, 'EDITBOX_REAL', 'Point 4: relative electrical efficiency (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 18, 'EDITBOX_REAL', 'Point 4: relative thermal efficiency (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 19, 'EDITBOX_REAL', 'Point 5: load (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 20, 'EDITBOX_REAL', 'Point 5: relative electrical efficiency (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 21, 'EDITBOX_REAL', 'Point 5: relative thermal efficiency (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 22, 'EDITBOX_REAL', 'Point 6: load (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 23, 'EDITBOX_REAL', 'Point 6: relative electrical efficiency (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 24, 'EDITBOX_REAL', 'Point 6: relative thermal efficiency (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 25, 'EDITBOX_REAL', 'Point 7: load (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 26, 'EDITBOX_REAL', 'Point 7: relative electrical efficiency (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 27, 'EDITBOX_REAL', 'Point 7: relative thermal efficiency (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 28, 'EDITBOX_REAL', 'Point 8: load (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 29, 'EDITBOX_REAL', 'Point 8: relative electrical efficiency (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 30, 'EDITBOX_REAL', 'Point 8: relative thermal efficiency (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 31, 'EDITBOX_REAL', 'Point 9: load (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 32, 'EDITBOX_REAL', 'Point 9: relative electrical efficiency (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 33, 'EDITBOX_REAL', 'Point 9: relative thermal efficiency (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 34, 'EDITBOX_REAL', 'Point 10: load (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 35, 'EDITBOX_REAL', 'Point 10: relative electrical efficiency (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfo VALUES (890, 40, 36, 'EDITBOX_REAL', 'Point 10: relative thermal efficiency (%)', 10, 0, -1, 0, 0, 1000);
INSERT INTO DialogInfoAllowableValue VALUES (890, 40, 5, 1, 'Yes', 0);
INSERT INTO DialogInfoAllowableValue VALUES (890, 40, 5, 2, 'No', 0);
INSERT INTO DialogInfoAllowableValue VALUES (890, 40, 6, 1, 'Yes', 0);
INSERT INTO DialogInfoAllowableValue VALUES (890, 40, 6, 2, 'No', 0);
