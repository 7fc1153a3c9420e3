-- Sewage calibration: the first 30 kinetic parameters (owner 526, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (526, 30, 1, 'EDITBOX_REAL', 'Heterotroph growth rate @ 15°C', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 2, 'EDITBOX_REAL', 'Heterotroph temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 3, 'EDITBOX_REAL', 'PAO growth rate @ 15°C', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 4, 'EDITBOX_REAL', 'PAO temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 5, 'EDITBOX_REAL', 'Autotroph growth rate @ 15°C', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 6, 'EDITBOX_REAL', 'Autotroph temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 7, 'EDITBOX_REAL', 'Heterotroph death rate @ 15°C', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 8, 'EDITBOX_REAL', 'Heterotroph temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 9, 'EDITBOX_REAL', 'PAO death rate @ 15°C', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 10, 'EDITBOX_REAL', 'PAO temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 11, 'EDITBOX_REAL', 'Autotroph death rate @ 15°C', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 12, 'EDITBOX_REAL', 'Autotroph temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 13, 'EDITBOX_REAL', 'Liberation rate of polyP @ 15°C', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 14, 'EDITBOX_REAL', 'PolyP liberation temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 15, 'EDITBOX_REAL', 'Liberation rate of PHA @ 15°C', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 16, 'EDITBOX_REAL', 'PHA liberation temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 17, 'EDITBOX_REAL', 'Hydrolysis rate @ 15°C', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 18, 'EDITBOX_REAL', 'Hydrolysis temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 19, 'EDITBOX_REAL', 'Hydrolysis half-rate constant @ 15°C', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 20, 'EDITBOX_REAL', 'Half-rate constant temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 21, 'EDITBOX_REAL', 'Fermentation rate @ 15°C', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 22, 'EDITBOX_REAL', 'Fermentation temperature constant', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 23, 'EDITBOX_REAL', 'PHA uptake rate @ 15°C', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 24, 'EDITBOX_REAL', 'PHA uptake temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 25, 'EDITBOX_REAL', 'PolyP uptake rate @ 15°C', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 26, 'EDITBOX_REAL', 'PolyP uptake temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 27, 'EDITBOX_REAL', 'Precipitation rate @ 15°C', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 28, 'EDITBOX_REAL', 'Precipitation temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 29, 'EDITBOX_REAL', 'Dissolution rate @ 15°C', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (526, 30, 30, 'EDITBOX_REAL', 'Dissolution temperature coefficient', 10, 0, 4, 0, 0, 0);
