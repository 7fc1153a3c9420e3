-- TAD digester: operation grid (owner 900, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (900, 10, 1, 'EDITBOX_REAL', 'Time (h)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (900, 10, 2, 'EDITBOX_REAL', 'Fill volume (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 10, 3, 'EDITBOX_REAL', 'Drain volume (m³)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 10, 4, 'EDITBOX_REAL', 'Inlet pumping rate (m³/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 10, 5, 'EDITBOX_REAL', 'Outlet pumping rate (m³/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (900, 10, 6, 'EDITBOX_REAL', 'Feed interval (h)', 10, 0, -1, -1, 0, 10000);
INSERT INTO DialogInfo VALUES (900, 10, 7, 'EDITBOX_REAL', 'Air flow rate (m³/h)', 10, 0, -1, -1, 0, 1000000);
