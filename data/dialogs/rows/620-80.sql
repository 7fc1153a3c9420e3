-- Switching coefficients: kinetic parameters 31 to 51 (owner 620, dialog 80).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (620, 80, 1, 'EDITBOX_REAL', 'O2 half-rate constant (hydrolysis)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (620, 80, 2, 'EDITBOX_REAL', 'O2 half-rate constant (heterotrophs)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (620, 80, 3, 'EDITBOX_REAL', 'O2 half-rate constant (PAO)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (620, 80, 4, 'EDITBOX_REAL', 'O2 half-rate coefficient (autotrophs)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (620, 80, 5, 'EDITBOX_REAL', 'NO3 half-rate constant (hydrolysis)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (620, 80, 6, 'EDITBOX_REAL', 'NO3 half-rate constant (heterotrophs)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (620, 80, 7, 'EDITBOX_REAL', 'NH4 half-rate constant (heterotrophs)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (620, 80, 8, 'EDITBOX_REAL', 'NH4 half-rate constant (PAO)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (620, 80, 9, 'EDITBOX_REAL', 'NH4 half-rate coefficient (autotrophs)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (620, 80, 10, 'EDITBOX_REAL', 'SCOD half-rate constant (heterotrophs)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (620, 80, 11, 'EDITBOX_REAL', 'SCOD half-rate constant (fermentation)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (620, 80, 12, 'EDITBOX_REAL', 'VFA half-rate constant (heterotrophs)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (620, 80, 13, 'EDITBOX_REAL', 'VFA half-rate constant (PAO)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (620, 80, 14, 'EDITBOX_REAL', 'P half-rate constant (heterotrophs)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (620, 80, 15, 'EDITBOX_REAL', 'P half-rate constant, PolyP uptake', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (620, 80, 16, 'EDITBOX_REAL', 'P half-rate constant (PAO)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (620, 80, 17, 'EDITBOX_REAL', 'P half-rate coefficient (autotrophs)', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (620, 80, 18, 'EDITBOX_REAL', 'PolyP half-rate constant', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (620, 80, 19, 'EDITBOX_REAL', 'Maximum P storage', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (620, 80, 20, 'EDITBOX_REAL', 'Inhibition coefficient for PolyP', 10, 0, 4, 0, 0, 0);
INSERT INTO DialogInfo VALUES (620, 80, 21, 'EDITBOX_REAL', 'Saturation coefficient for PHA', 10, 0, 4, 0, 0, 0);
