-- Incinerator: sewage calibration (owner 3500, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (3500, 30, 1, 'EDITBOX_REAL', 'CO2 per COD', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (3500, 30, 2, 'EDITBOX_REAL', 'Sulphur in sludge (%)', 10, 0, -1, -1, 0, 100);
INSERT INTO DialogInfo VALUES (3500, 30, 3, 'EDITBOX_REAL', 'Ash specific heat (kJ/kg K)', 10, 0, -1, -1, 0, 100);
