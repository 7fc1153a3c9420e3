-- Wet well: the pump schedule (owner 1300, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1300, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (1300, 10, 2, 'EDITBOX_REAL', 'Pump 1 rate (m³/h)', 10, 0, 2, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (1300, 10, 3, 'EDITBOX_REAL', 'Pump 1 start volume (m³)', 10, 0, 2, -1, 0, 10000000);
INSERT INTO DialogInfo VALUES (1300, 10, 4, 'EDITBOX_REAL', 'Pump 1 stop volume (m³)', 10, 0, 2, -1, 0, 10000000);
INSERT INTO DialogInfo VALUES (1300, 10, 5, 'EDITBOX_REAL', 'Pump 2 rate (m³/h)', 10, 0, 2, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (1300, 10, 6, 'EDITBOX_REAL', 'Pump 2 start volume (m³)', 10, 0, 2, -1, 0, 10000000);
INSERT INTO DialogInfo VALUES (1300, 10, 7, 'EDITBOX_REAL', 'Pump 2 stop volume (m³)', 10, 0, 2, -1, 0, 10000000);
