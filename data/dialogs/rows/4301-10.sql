-- Sand filter: operation schedule of model 2, the fouling filter (owner 4301, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (4301, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (4301, 10, 2, 'EDITBOX_REAL', 'Removal by a clean bed (0 - 1)', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (4301, 10, 3, 'EDITBOX_REAL', 'Removal by a fouled bed (0 - 1)', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (4301, 10, 4, 'EDITBOX_REAL', 'Fouling rate (1/h)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (4301, 10, 5, 'EDITBOX_REAL', 'Backwash cycle time (h)', 10, 0, -1, -1, 0, 10000);
INSERT INTO DialogInfo VALUES (4301, 10, 6, 'EDITBOX_REAL', 'Backwash flow (m³/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (4301, 10, 7, 'EDITBOX_REAL', 'Backwash duration (h)', 10, 0, -1, -1, 0, 10000);
INSERT INTO DialogInfo VALUES (4301, 10, 8, 'EDITBOX_REAL', 'Cycle phase (h)', 10, 0, -1, -1, 0, 10000);
