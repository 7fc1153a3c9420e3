-- Chemolysis unit of models 2 and 3: hydrolysis calibration (owner 5001, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (5001, 30, 1, 'EDITBOX_REAL', 'Order term a of the decay (-)', 10, 0, -1, -1, -10, 10);
INSERT INTO DialogInfo VALUES (5001, 30, 2, 'EDITBOX_REAL', 'Exponent b of the acid dose (-)', 10, 0, -1, -1, -10, 10);
INSERT INTO DialogInfo VALUES (5001, 30, 3, 'EDITBOX_REAL', 'Rate coefficient k (1/h)', 10, 0, -1, -1, 0, 1000000000000.0);
INSERT INTO DialogInfo VALUES (5001, 30, 4, 'EDITBOX_REAL', 'Activation temperature E/R (K)', 10, 0, -1, -1, 0, 100000);
INSERT INTO DialogInfo VALUES (5001, 30, 5, 'EDITBOX_REAL', 'Biodegradable share of the hydrolysed matter (-)', 10, 0, -1, -1, 0, 1);
