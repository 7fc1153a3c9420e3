-- Alternating flow divider: operation grid (owner 10200, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (10200, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (10200, 10, 2, 'EDITBOX_REAL', 'Phase a length (h)', 10, 0, 2, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (10200, 10, 3, 'EDITBOX_REAL', 'Cycle time (h)', 10, 0, 2, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (10200, 10, 4, 'EDITBOX_REAL', 'Phase a proportion to outlet 1', 10, 0, 3, -1, 0, 1);
INSERT INTO DialogInfo VALUES (10200, 10, 5, 'EDITBOX_REAL', 'Phase a proportion to outlet 2', 10, 0, 3, -1, 0, 1);
INSERT INTO DialogInfo VALUES (10200, 10, 6, 'EDITBOX_REAL', 'Phase b proportion to outlet 1', 10, 0, 3, -1, 0, 1);
INSERT INTO DialogInfo VALUES (10200, 10, 7, 'EDITBOX_REAL', 'Phase b proportion to outlet 2', 10, 0, 3, -1, 0, 1);
