-- Sewage calibration: the first 26 kinetic parameters (owner 610, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (610, 30, 1, 'EDITBOX_REAL', 'Heterotroph growth rate @ 15°C', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 2, 'EDITBOX_REAL', 'Heterotroph temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 3, 'EDITBOX_REAL', 'Autotroph growth rate @ 15°C', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 4, 'EDITBOX_REAL', 'Autotroph temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 5, 'EDITBOX_REAL', 'Heterotroph death rate @ 15°C', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 6, 'EDITBOX_REAL', 'Heterotroph temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 7, 'EDITBOX_REAL', 'Autotroph death rate @ 15°C', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 8, 'EDITBOX_REAL', 'Autotroph temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 9, 'EDITBOX_REAL', 'Ammonification rate @ 15°C', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 10, 'EDITBOX_REAL', 'Ammonification temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 11, 'EDITBOX_REAL', 'Hydrolysis rate @ 15°C', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 12, 'EDITBOX_REAL', 'Hydrolysis temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 13, 'EDITBOX_REAL', 'COD half-saturation coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 14, 'EDITBOX_REAL', 'O2 half-saturation coefficient (heterotrophs))', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 15, 'EDITBOX_REAL', 'NO3 half-saturation coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 16, 'EDITBOX_REAL', 'NH3 half-saturation coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 17, 'EDITBOX_REAL', 'O2 half-saturation coefficient (autotrophs)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 18, 'EDITBOX_REAL', 'Hydrolysis half-saturation coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 19, 'EDITBOX_REAL', 'Hydrolysis temperature coefficient', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 20, 'EDITBOX_REAL', 'Heterotroph yield', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 21, 'EDITBOX_REAL', 'Autotroph yield', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 22, 'EDITBOX_REAL', 'Anoxic growth factor', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 23, 'EDITBOX_REAL', 'Anoxic hydrolysis factor', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 24, 'EDITBOX_REAL', 'Nitrogen content of biomass', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 25, 'EDITBOX_REAL', 'Nitrogen content of endogenous biomass', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (610, 30, 26, 'EDITBOX_REAL', 'Endogenous fraction of biomass', 10, 0, 4, 0, 0, 0);
