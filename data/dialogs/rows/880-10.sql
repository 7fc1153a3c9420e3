-- Gas holder: operation grid, a column per item (owner 880, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (880, 10, 1, 'EDITBOX_REAL', 'Elapsed time (h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (880, 10, 2, 'EDITBOX_REAL', 'Operating pressure (bar)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (880, 10, 3, 'EDITBOX_REAL', 'U-value (W/m²K)', 10, 0, -1, -1, 0, 1000);
INSERT INTO DialogInfo VALUES (880, 10, 4, 'EDITBOX_REAL', 'Minimum gas to flare (m³/h)', 10, 0, -1, -1, 0, 1000000);
INSERT INTO DialogInfo VALUES (880, 10, 5, 'EDITBOX_REAL', 'Volume for linear flare increase (m³)', 10, 0, -1, -1, 0, 1000000);
