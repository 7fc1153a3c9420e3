-- Two-feed tank on the ASM2 models: operation schedule with metal dosing (owner 520, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (520, 10, 1, 'EDITBOX_REAL', 'Elapsed time (h)', 10, 0, 2, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (520, 10, 2, 'EDITBOX_REAL', 'MLSS set point (mg/l)', 10, 0, 0, -1, 0, 20000);
INSERT INTO DialogInfo VALUES (520, 10, 3, 'EDITBOX_REAL', 'Wastage flow (m³/h)', 10, 0, 2, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (520, 10, 4, 'EDITBOX_REAL', 'Wastage pump run time (h)', 10, 0, 2, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (520, 10, 5, 'EDITBOX_REAL', 'Period between wastage events (h)', 10, 0, 2, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (520, 10, 6, 'EDITBOX_INTEGER', 'Metal dosing stage', 10, 0, 0, -1, 1, 12);
INSERT INTO DialogInfo VALUES (520, 10, 7, 'EDITBOX_REAL', 'Metal concentration of the dose (mg/l)', 10, 0, 2, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (520, 10, 8, 'EDITBOX_REAL', 'Metal dose flow (m³/h)', 10, 0, 3, -1, 0, 100000);
