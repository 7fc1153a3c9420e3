-- Sewage calibration of the own models (owner 600, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (600, 30, 1, 'COMBOBOX', 'Nitrification rate', 10, 3, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (600, 30, 2, 'EDITBOX_REAL', 'Solids degradation rate (1/h)', 10, 0, 4, -1, 0, 100);
INSERT INTO DialogInfo VALUES (600, 30, 3, 'EDITBOX_REAL', 'Solids half-rate constant', 10, 0, 4, -1, 0, 100);
INSERT INTO DialogInfo VALUES (600, 30, 4, 'EDITBOX_REAL', 'Phosphorus in biomass (%)', 10, 0, 2, -1, 0, 100);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (600, 30, 1, 1, 'Low', 0);
INSERT INTO DialogInfoAllowableValue VALUES (600, 30, 1, 2, 'Normal', 0);
INSERT INTO DialogInfoAllowableValue VALUES (600, 30, 1, 3, 'High', 0);
